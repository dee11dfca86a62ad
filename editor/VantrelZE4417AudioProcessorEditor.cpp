/*
 * Builds the pedal's window and keeps its controls and the processor's parameters in step. User
 * actions arrive through the button, slider and label callbacks, which find the parameter by an
 * index stored on the control and send the value to the processor, knob drags and switches inside
 * a host gesture. The other direction is polled: a timer asks the processor what has changed and
 * sets the controls without notification, so that nothing is echoed back. Channel, preset and menu
 * actions use the same processor object and then request a refresh, which the timer picks up. Host
 * scale and user zoom are kept apart and multiplied into one editor transform.
 */
#include "editor/VantrelZE4417AudioProcessorEditor.h"

#include "editor/AssetImages.h"
#include "editor/DesktopOpener.h"
#include "editor/FilmstripFrame.h"
#include "editor/PanelLayout.h"
#include "editor/PanelSupport.h"
#include "editor/ProductLinks.h"
#include "editor/ZoomPreference.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

namespace
{
    // The key under which a control carries its parameter index. It has to be set before
    // showParameter is called on the control, since parameterIndexOf reads it and gives -1 without
    // it.
    const juce::Identifier parameterProperty { "parameterIndex" };

    constexpr const char* overwriteQuestion = "Are you sure you want to overwrite this preset?";

    /** The value a knob takes to show a host's value. A knob snaps what it
        is given to its own interval, and for a stepped parameter that can
        cross a step's threshold (the type's 0.294 would snap to Analog while
        Tape plays): then the neighbouring grid point on the side of the step
        the processor uses is taken instead. */
    double knobValueShowing (const juce::Slider& knob, int index, float value)
    {
        // Built from the knob's own limits, so the knob's range must be set before its value is
        // shown.
        const juce::NormalisableRange<double> range (knob.getMinimum(), knob.getMaximum(), knob.getInterval());
        auto shown = range.snapToLegalValue ((double) value);

        // A continuous parameter has no thresholds to cross, and without an interval there is no
        // grid to walk along, so the first snap stands.
        if (parameters::numSteps (index) == 0 || range.interval <= 0.0)
            return shown;

        // The step is taken from the unsnapped value, the one the processor holds. With an
        // interval of 0.25, a value of 0.294 first snaps to 0.25; if that reads as a lower step
        // than 0.294 does, the loop tries 0.5 next.
        const auto step = parameters::stepOf (index, value);
        // The limit ends the walk even when no grid point lies in the wanted step; the last point
        // tried is then returned.
        for (int tries = 0; tries < 4; ++tries)
        {
            const auto shownStep = parameters::stepOf (index, (float) shown);
            if (shownStep == step)
                break;
            // Moves one interval towards the wanted step. Snapping again also holds the result
            // within the knob's limits.
            shown = range.snapToLegalValue (shown + (shownStep < step ? range.interval : -range.interval));
        }
        return shown;
    }
} // namespace

/** How one knob is placed and what it sets. */
struct VantrelZE4417AudioProcessorEditor::KnobSetup
{
    const char* image;
    // How many frames the strip image holds; it has to match the artwork, as setImage is given
    // both together.
    int frames;
    juce::Rectangle<int> bounds;
    int index;
    // Written without a final full stop: watchKnob adds one, followed by the line about dragging
    // and typing.
    const char* tooltip;
};

// The order matters in places. Controls are added before the readout and the panels, so those lie
// above them when shown, and addTooltips runs after the knobs have been given their general hints.
// The timer starts last, so the first tick finds every control in place.
VantrelZE4417AudioProcessorEditor::VantrelZE4417AudioProcessorEditor (VantrelZE4417AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , processor (p)
    , savePresetBrowser ("savePresetBrowser_", presets::presetFolder(), presets::filePattern, &p, &presetMenu)
    , overwritePresetComponent ("overwritePresetComponent_", &p, &presetMenu)
    , openDocument ([] (const juce::File& f) { return DesktopOpener::open (f.getFullPathName()); })
    , openAddress ([] (const juce::URL& url) { return DesktopOpener::open (url.toString (true)); })
{
    // The printed artwork is set in DejaVu Sans: the live texts match it on
    // every desktop, whatever the desktop's own default font.
    lookAndFeel.setDefaultSansSerifTypefaceName (panels::typefaceName);
    panels::useArtworkTypefaceForLiveTexts();
    // lookAndFeel is the editor's own member, so the destructor has to detach it again.
    setLookAndFeel (&lookAndFeel);
    background = loadAssetImage ("background_png");
    copyAToBImage = loadAssetImage ("button_copy_a_to_b_png");
    copyBToAImage = loadAssetImage ("button_copy_b_to_a_png");
    setSize (panels::width, panels::height);

    fileButton.setImage (loadAssetImage ("button_file_png"));
    addImageButton (fileButton, layout::fileButton);
    presetDecButton.setImage (loadAssetImage ("button_preset_prev_png"));
    addImageButton (presetDecButton, layout::presetDecButton);
    presetIncButton.setImage (loadAssetImage ("button_preset_next_png"));
    addImageButton (presetIncButton, layout::presetIncButton);
    addPresetMenu();
    abButton.setImage (loadAssetImage ("switch_ab_png"));
    addImageButton (abButton, layout::abSwitch);
    abCopyButton.setImage (copyAToBImage);
    addImageButton (abCopyButton, layout::abCopyButton);

    tapButton.setImage (loadAssetImage ("button_tap_png"));
    tapButton.setTriggeredOnMouseDown (true); // a tap is timed from the press
    addImageButton (tapButton, layout::tapButton);

    bypassButton.setImage (loadAssetImage ("footswitch_png"));
    // The footswitch has its image already and passes no name, which also skips the cast to a
    // two-state button in addParameterButton.
    addParameterButton (bypassButton, nullptr, layout::footswitch, parameters::onBypass);
    addParameterButton (pingpongOnButton, "switch_pingpong_png", layout::pingpongSwitch, parameters::pingpongOn);
    addParameterButton (delaySyncOnButton, "switch_delay_sync_png", layout::delaySyncSwitch, parameters::delaySyncOn);
    addParameterButton (stereoModOnButton, "switch_stereo_mod_png", layout::stereoModSwitch, parameters::stereoModOn);
    addParameterButton (rateSyncOnButton, "switch_rate_sync_png", layout::rateSyncSwitch, parameters::rateSyncOn);

    addKnob (delayKnob, { "knob_large_png", 101, layout::delayKnob, parameters::delay, "Time: the delay in milliseconds" });
    // Lies on the same bounds as delayKnob, as rateSyncKnob does on rateKnob. Visibility alone
    // decides which of the two can be seen and turned.
    addKnob (delaySyncKnob, { "knob_delay_sync_png", 17, layout::delayKnob, parameters::delaySync, "Time: the delay as a note of the tempo" });
    addKnob (feedbackKnob, { "knob_large_png", 101, layout::feedbackKnob, parameters::feedback, "Feedback: how many repeats" });
    addKnob (wetLevelKnob, { "knob_large_png", 101, layout::wetLevelKnob, parameters::wetLevel, "Wet: the level of the echoes (5 is unity)" });
    addKnob (dryLevelKnob, { "knob_large_png", 101, layout::dryLevelKnob, parameters::dryLevel, "Dry: the level of the input (5 is unity)" });
    addKnob (rateKnob, { "knob_small_png", 101, layout::rateKnob, parameters::rate, "Rate: the speed of the modulation" });
    addKnob (rateSyncKnob, { "knob_rate_sync_png", 19, layout::rateKnob, parameters::rateSync, "Rate: the modulation's cycle as a note" });
    addKnob (depthKnob, { "knob_small_png", 101, layout::depthKnob, parameters::depth, "Depth: how far the modulation moves the delay" });
    // Both knobs of a pair are added hidden, so this call is what first makes one of each visible.
    updateKnobPairs();
    addDelayTypeKnob();

    addImageButton (aboutShowButton, layout::aboutHotSpot);
    addChildComponent (readout);
    addTooltips();
    addPanels();
    makeKeyboardAccessible();

    processor.requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::everything);
    // Flag and zero count together let the next three timer ticks read the preset's name again.
    nameRefreshActive = true;
    nameRefreshCount = 0;

    // Loaded before applyScale, which multiplies by it. Going past setZoomPercent means the value
    // just read is not written back to the preference.
    zoomPercent = ZoomPreference::load();
    applyScale();

    // The pedal takes the keys its controls pass on (T taps); a tap from
    // before the window opened is not news.
    setWantsKeyboardFocus (true);
    tapsShown = processor.getTapsTaken();

    startTimer (timerPeriodMs);
}

// Returns a new editor that the caller owns and has to delete.
juce::AudioProcessorEditor* VantrelZE4417AudioProcessorEditor::create (VantrelZE4417AudioProcessor& p)
{
    return new VantrelZE4417AudioProcessorEditor (p);
}

VantrelZE4417AudioProcessorEditor::~VantrelZE4417AudioProcessorEditor()
{
    // Stopped first, so no tick can reach controls that are being torn down.
    stopTimer();
    // Members are destroyed before the Component base class. Without this the base would still
    // point at a look and feel that no longer exists, which JUCE also asserts against.
    setLookAndFeel (nullptr);
}

//==============================================================================
void VantrelZE4417AudioProcessorEditor::addImageButton (juce::Button& button, juce::Rectangle<int> bounds)
{
    button.setBounds (bounds);
    addAndMakeVisible (button);
    button.addListener (this);
}

// Ties a switch to a parameter. The index is stored first because showParameter looks it up; the
// listener comes last, inside addImageButton, so setting the first state cannot reach
// buttonClicked.
void VantrelZE4417AudioProcessorEditor::addParameterButton (juce::Button& button, const char* image, juce::Rectangle<int> bounds, int index)
{
    // The cast is unchecked: whoever passes an image name must pass an Orvane2StateButton.
    if (image != nullptr)
        static_cast<Orvane2StateButton&> (button).setImage (loadAssetImage (image));

    button.getProperties().set (parameterProperty, index);
    showParameter (button);
    addImageButton (button, bounds);
}

// Ties a knob to a parameter. The stored index has to precede showParameter, and the listener is
// added at the end, after the first value is in place.
void VantrelZE4417AudioProcessorEditor::addKnob (OrvaneKnob& knob, const KnobSetup& setup)
{
    knob.setImage (loadAssetImage (setup.image), setup.frames);
    knob.setBounds (setup.bounds);
    knob.getProperties().set (parameterProperty, setup.index);
    knob.setParameterIndex (setup.index);
    showParameter (knob);
    // Knob and parameter share one scale, as sliderValueChanged passes the knob's value on
    // unconverted, so the parameter's default serves directly as the home value.
    knob.setDoubleClickReturnValue (true, (double) parameters::defaultValue (setup.index));
    watchKnob (knob, setup.tooltip);

    // The pair knobs start hidden; updateKnobPairs shows one of each pair.
    const bool pairKnob = &knob == &delayKnob || &knob == &delaySyncKnob || &knob == &rateKnob || &knob == &rateSyncKnob;
    if (pairKnob)
        addChildComponent (knob);
    else
        addAndMakeVisible (knob);
    knob.addListener (this);
}

// Routes a knob's hover, typing and keyboard events to the editor. The callbacks hold the knob by
// reference and the editor by pointer, so they suit only knobs that the editor itself owns.
void VantrelZE4417AudioProcessorEditor::watchKnob (OrvaneKnob& knob, const char* tooltip)
{
    knob.onTouched = [this, &knob] { showReadout (knob); };
    knob.onLetGo = [this, &knob] { hideReadout (knob); };
    knob.onTypeValueRequested = [this, &knob] { beginTypedEntry (knob); };
    knob.onKeyboardMove = [this, &knob] (float value) { moveKnobByKey (knob, value); };
    knob.setTooltip (juce::String (tooltip)
        + ".\nDrag up or down (Shift: fine), double-click: home value, right-click or Enter: type a value.");
}

// Has to run after addDelayTypeKnob: the type knob's text here replaces the one that watchKnob
// gave it.
void VantrelZE4417AudioProcessorEditor::addTooltips()
{
    delayTypeKnob.setTooltip ("Type: the delay circuit. Click a name, drag the knob or right-click to type one.");
    bypassButton.setTooltip ("On/off: the footswitch. Its LED blinks with the delay time.");
    pingpongOnButton.setTooltip ("Ping-pong: the echoes alternate between left and right.");
    delaySyncOnButton.setTooltip ("Sync: the delay time follows the tempo as a note.");
    stereoModOnButton.setTooltip ("Stereo: the modulation moves the two sides in opposite directions.");
    rateSyncOnButton.setTooltip ("Sync: the modulation rate follows the tempo as a note.");
    abButton.setTooltip ("A/B: two complete settings in each program.");
    abCopyButton.setTooltip ("Copy the active set, with its preset name, over the other one.");
    tapButton.setTooltip ("Tap: tap the delay time (or, with SYNC on, the tempo) twice or more; the T key taps too.");
    fileButton.setTooltip ("Presets, the preset folder, the manual and the zoom.");
    presetDecButton.setTooltip ("The previous preset.");
    presetIncButton.setTooltip ("The next preset.");
    presetMenu.setTooltip ("The current preset (* when changed). Click for every preset.");
    aboutShowButton.setTooltip ("About Vantrel ZE4417: its version, maker and licence.");
}

// The type knob does not go through addKnob, because it also needs a click area for each printed
// name and a range of its own. The order is the same: range and index first, then the value, then
// the listener.
void VantrelZE4417AudioProcessorEditor::addDelayTypeKnob()
{
    delayTypeKnob.setImage (loadAssetImage ("knob_type_png"));
    for (int i = 0; i < OrvaneVantrelKnob::numPositions; ++i)
        delayTypeKnob.setSelectionArea (i, layout::selectorNameY[i]);
    // Five grid points, 0, 0.25, 0.5, 0.75 and 1. knobValueShowing reads these limits, so the
    // range has to be set before showParameter below.
    delayTypeKnob.setRange (0.0, 1.0, 0.25);
    delayTypeKnob.setBounds (layout::typeSelector);
    delayTypeKnob.getProperties().set (parameterProperty, (int) parameters::delayType);
    delayTypeKnob.setParameterIndex (parameters::delayType);
    showParameter (delayTypeKnob);
    watchKnob (delayTypeKnob, "Type: the delay circuit; click a name to choose it");
    addAndMakeVisible (delayTypeKnob);
    delayTypeKnob.addListener (this);
}

// The listener is added after the current file is set. A text change reported to labelTextChanged
// loads a preset, and opening the window should not do that.
void VantrelZE4417AudioProcessorEditor::addPresetMenu()
{
    presetMenu.setRootFolder (presets::presetFolder().getFullPathName());
    presetMenu.setFilePattern (presets::filePattern);
    presetMenu.setCurrentFile (processor.getCurrentPresetPath());
    presetMenu.setBounds (layout::presetDisplay);
    presetMenu.setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (presetMenu);
    presetMenu.addListener (this);
}

// Each panel covers the whole pedal and starts hidden. As the last children added they are drawn
// above the controls and take the mouse while shown.
void VantrelZE4417AudioProcessorEditor::addPanels()
{
    for (auto* panel : std::initializer_list<juce::Component*> { &aboutContainer, &savePresetBrowser, &overwritePresetComponent, &alert })
    {
        panel->setBounds (0, 0, panels::width, panels::height);
        addChildComponent (*panel);
    }

    savePresetBrowser.setParentModal (false);
    overwritePresetComponent.setParentModal (false);
    alert.setParentModal (false);
}

// Replaces the desktop openers set in the constructor. Both functions must return true on success,
// since false brings up the message that nothing could open the target.
void VantrelZE4417AudioProcessorEditor::setOpeners (DocumentOpener documentOpener, AddressOpener addressOpener)
{
    openDocument = std::move (documentOpener);
    openAddress = std::move (addressOpener);
}

//==============================================================================
void VantrelZE4417AudioProcessorEditor::paint (juce::Graphics& g)
{
    // Drawn at the unscaled origin; the editor's transform enlarges it along with the controls.
    drawAssetImageAt (g, background, 0, 0);
}

void VantrelZE4417AudioProcessorEditor::setScaleFactor (float newScale)
{
    // Zero, a negative number or NaN fails the comparison and counts as a scale of 1.
    hostScale = newScale > 0.0f ? newScale : 1.0f;
    applyScale();
}

// Applies a zoom the user has chosen, stores it for later windows and starts a new series of
// checks on whether the host makes room for it.
void VantrelZE4417AudioProcessorEditor::setZoomPercent (int percent)
{
    // Percentages outside the offered list are dropped before anything is stored or scaled.
    if (! ZoomPreference::isChoice (percent))
        return;

    zoomPercent = percent;
    ZoomPreference::save (percent);
    applyScale();
    zoomAppliedAtMs = juce::Time::getMillisecondCounterHiRes();
    hostFitChecksDone = 0;
}

// Runs on each timer tick and compares the window's visible part with its full size. A negative
// zoomAppliedAtMs means no check is pending.
void VantrelZE4417AudioProcessorEditor::checkHostFitsZoom()
{
    // The standalone program's window is its own and always follows.
    if (zoomAppliedAtMs < 0.0 || processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        return;
    // Check n is due n intervals after the zoom was applied: with none done the wait is one
    // interval, with one done it is two, counted from the same start.
    if (juce::Time::getMillisecondCounterHiRes() < zoomAppliedAtMs + (hostFitChecksDone + 1) * hostFitCheckIntervalMs)
        return;

    ++hostFitChecksDone;
    auto* peer = getPeer();
    // Without a peer there is nothing to measure. The empty result is caught by the first test
    // below, before sizes is read.
    const auto sizes = peer != nullptr ? HostWindowArea::of (*peer) : std::nullopt;
    if (! sizes || (sizes->visibleWidth >= sizes->width && sizes->visibleHeight >= sizes->height))
    {
        zoomAppliedAtMs = -1.0; // shown whole, or no way to tell
        return;
    }

    // A host may take a moment to grow its window: only the last check decides.
    if (hostFitChecksDone < hostFitCheckCount)
        return;
    // Closes the series before fitting, so the smaller zoom set by fitZoomTo is not checked in
    // turn.
    zoomAppliedAtMs = -1.0;
    fitZoomTo (*sizes);
}

// Lowers the zoom to what the host's window can show. It relies on ZoomPreference::choices being
// in ascending order: the first entry is taken as the smallest, and the loop keeps the last one
// that fits.
void VantrelZE4417AudioProcessorEditor::fitZoomTo (const HostWindowArea::Sizes& sizes)
{
    // A window smaller than the smallest pedal is one the host has not laid
    // out yet, not a size it chose: nothing to fit to.
    const int smallest = ZoomPreference::choices[0];
    // Compares visible / full with smallest / current, multiplied out to stay in whole numbers.
    // Say the smallest choice is 100 and the pedal is 650 wide at 200 %: with 300 visible, 300 *
    // 200 = 60000 is below 650 * 100 = 65000, so the method returns.
    if (sizes.visibleWidth * zoomPercent < sizes.width * smallest
        || sizes.visibleHeight * zoomPercent < sizes.height * smallest)
        return;

    // The largest zoom the window shows whole.
    int fitting = smallest;
    for (const int choice : ZoomPreference::choices)
    {
        // Scales the present size to the choice. From 650 pixels at 200 %, a choice of 150 gives
        // 650 * 0.75 = 487.5, which still fits 487 visible pixels thanks to the one pixel of
        // tolerance.
        const double share = (double) choice / zoomPercent;
        if (choice <= zoomPercent && sizes.width * share <= sizes.visibleWidth + 1
            && sizes.height * share <= sizes.visibleHeight + 1)
            fitting = choice;
    }
    if (fitting == zoomPercent)
        return;
    // Not saved: the stored preference remains what the user chose, and the fitted zoom holds for
    // this window only.
    zoomPercent = fitting;
    applyScale();
}

void VantrelZE4417AudioProcessorEditor::parentSizeChanged()
{
    // A zoom repaints the pedal before the host has grown its window, so
    // the part outside the old size was never drawn (JUCE's VST3 hosting
    // showed it black): the window's new size is the moment to paint it.
    repaint();
}

// The base class's method is named explicitly because this class overrides setScaleFactor and that
// override calls applyScale; an unqualified call would recurse without end. With a host scale of
// 1.5 and a zoom of 150 % the factor is 2.25.
void VantrelZE4417AudioProcessorEditor::applyScale()
{
    // The layout stays 325 x 454 editor pixels; the one transform that hosts
    // expect on an editor scales it, and the wrapper or the standalone
    // window sizes itself to the result. The images follow at paint time.
    juce::AudioProcessorEditor::setScaleFactor (hostScale * (float) zoomPercent / 100.0f);
}

// The one place where changes made outside the window reach the controls. The LED, the tap message
// and the zoom check run on every tick, the control refresh only when the processor reports a
// change.
void VantrelZE4417AudioProcessorEditor::timerCallback()
{
    followKeyboardFocus();
    checkHostFitsZoom();
    bypassButton.setLedOn (processor.isDelayLedOn());
    showTappedTime();
    presetMenu.expireMessage (juce::Time::getMillisecondCounterHiRes());

    // Taken before the refresh: a change arriving during it is seen next tick.
    if (processor.takeParametersChanged())
    {
        refreshControls();

        // The channel and preset flags are taken only after a parameter change was reported; on
        // other ticks they stay untouched.
        if (processor.takeChannelChanged())
            refreshChannel();

        if (processor.takePresetChanged())
        {
            // Starts the three name reads again, also when an earlier round has already finished.
            nameRefreshActive = true;
            nameRefreshCount = 0;
        }
        else
        {
            // Parameters moved without a new preset, so the current one counts as edited.
            presetMenu.markModified();
        }
    }

    // Counts 0, 1 and 2 pass, which makes three reads on consecutive ticks.
    if (nameRefreshActive && nameRefreshCount <= 2)
        refreshPresetName();
}

// Sets the switches and knobs from the processor. It runs from the timer and also straight after a
// typed value, which then shows without waiting for a tick.
void VantrelZE4417AudioProcessorEditor::refreshControls()
{
    for (auto* button : std::initializer_list<juce::Button*> { &bypassButton, &pingpongOnButton, &delaySyncOnButton, &stereoModOnButton, &rateSyncOnButton })
        showParameter (*button);

    for (auto* knob : std::initializer_list<juce::Slider*> { &delayKnob, &delaySyncKnob, &feedbackKnob, &wetLevelKnob, &dryLevelKnob,
             &rateKnob, &rateSyncKnob, &depthKnob, &delayTypeKnob })
        showParameter (*knob);

    updateKnobPairs();

    // Host automation under a hovered knob shows as it happens.
    if (readoutKnob != nullptr && readout.isVisible())
        showReadout (*readoutKnob);
}

// The value is turned into its step first, so a host value between 0 and 1 lights the switch
// exactly when it reads as a step other than 0.
void VantrelZE4417AudioProcessorEditor::showParameter (juce::Button& button)
{
    const auto index = parameterIndexOf (&button);
    button.setToggleState (parameters::stepOf (index, processor.getParameter (index)) != 0, juce::dontSendNotification);
}

void VantrelZE4417AudioProcessorEditor::showParameter (juce::Slider& knob)
{
    const auto index = parameterIndexOf (&knob);
    // Must stay silent: a notification would pass through sliderValueChanged and send the snapped
    // value to the host in place of the one it had set.
    knob.setValue (knobValueShowing (knob, index, processor.getParameter (index)), juce::dontSendNotification);
}

// A set toggle stands for channel B, and any active channel other than 0 counts as B.
void VantrelZE4417AudioProcessorEditor::refreshChannel()
{
    const bool channelB = processor.getActiveChannel() != 0;
    abButton.setToggleState (channelB, juce::dontSendNotification);
    setCopyImage (channelB);
}

void VantrelZE4417AudioProcessorEditor::refreshPresetName()
{
    presetMenu.setCurrentFile (processor.getCurrentPresetPath());
    presetMenu.checkModified (&processor);
    ++nameRefreshCount;
}

// Reads the sync parameters from the processor and not from the switches, so it is right after
// host automation as well as after a click.
void VantrelZE4417AudioProcessorEditor::updateKnobPairs()
{
    const bool delaySynced = parameters::stepOf (parameters::delaySyncOn, processor.getParameter (parameters::delaySyncOn)) != 0;
    delayKnob.setVisible (! delaySynced);
    delaySyncKnob.setVisible (delaySynced);

    const bool rateSynced = parameters::stepOf (parameters::rateSyncOn, processor.getParameter (parameters::rateSyncOn)) != 0;
    rateKnob.setVisible (! rateSynced);
    rateSyncKnob.setVisible (rateSynced);
}

// The active channel is the source, so the picture and the title read by assistive technology both
// turn round with it.
void VantrelZE4417AudioProcessorEditor::setCopyImage (bool channelB)
{
    abCopyButton.setImage (channelB ? copyBToAImage : copyAToBImage);
    abCopyButton.setTitle (channelB ? "Copy B to A" : "Copy A to B");
}

// Gives -1 for a control that sets no parameter. buttonClicked and sliderValueChanged test for
// that before sending anything.
int VantrelZE4417AudioProcessorEditor::parameterIndexOf (juce::Component* control) const
{
    const auto* value = control->getProperties().getVarPointer (parameterProperty);
    return value != nullptr ? (int) *value : -1;
}

//==============================================================================
void VantrelZE4417AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Buttons with an action of their own are matched by address. Those left over are recognised
    // by their stored index; a button with neither does nothing.
    if (button == &fileButton)
        showFileMenu();
    else if (button == &presetDecButton || button == &presetIncButton)
        stepPreset (button == &presetIncButton);
    else if (button == &abButton)
        switchChannel();
    else if (button == &abCopyButton)
        copyChannel();
    else if (button == &aboutShowButton)
        showAbout();
    else if (button == &tapButton)
        tap();
    else if (const auto index = parameterIndexOf (button); index >= 0)
        sendToggle (*button, index);
}

// Sees presses on the bare background, as the child controls take their own. The captions are part
// of the artwork, so their areas are worked out from the switches next to them.
void VantrelZE4417AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // The printed captions answer a click as the type names do: a switch's
    // caption toggles it, the A and B beside the channel switch choose.
    const auto point = e.getPosition();
    // triggerClick sends the press down the button's normal click path, so the caption ends in
    // buttonClicked like the switch does.
    for (auto* button : { &delaySyncOnButton, &pingpongOnButton, &stereoModOnButton, &rateSyncOnButton })
        if (captionArea (*button).contains (point))
            return button->triggerClick();

    const auto ab = abButton.getBounds();
    // Strips 12 pixels wide, 2 pixels off either side. For a switch at x 100 and 20 wide, B covers
    // 122 to 133 and A covers 86 to 97.
    const auto wantB = juce::Rectangle<int> (ab.getRight() + 2, ab.getY(), 12, ab.getHeight()).contains (point);
    const auto wantA = juce::Rectangle<int> (ab.getX() - 14, ab.getY(), 12, ab.getHeight()).contains (point);
    // Clicking the letter of the channel already active is ignored; a click there would otherwise
    // switch away from it.
    if ((wantA || wantB) && abButton.getToggleState() != wantB)
        abButton.triggerClick();
}

// Starting 14 pixels up with a height of 12 leaves a gap of 2: a switch at y 100 has its caption
// at 86 to 97.
juce::Rectangle<int> VantrelZE4417AudioProcessorEditor::captionArea (const juce::Component& control)
{
    // The caption is printed in the 12 pixels above the switch.
    return control.getBounds().withY (control.getY() - 14).withHeight (12);
}

// Sends the state the button already has, so it has to run after the toggle has flipped. A begin
// and end around the single value let the host record it as one change.
void VantrelZE4417AudioProcessorEditor::sendToggle (juce::Button& button, int index)
{
    beginGesture (index);
    processor.setParameterNotifyingHost (index, button.getToggleState() ? 1.0f : 0.0f);
    endGesture (index);

    // The parameter is already set, so the matching knob can be swapped in now and not on the next
    // tick.
    if (index == parameters::delaySyncOn || index == parameters::rateSyncOn)
        updateKnobPairs();
}

void VantrelZE4417AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (const auto index = parameterIndexOf (slider); index >= 0)
        processor.setParameterNotifyingHost (index, (float) slider->getValue());

    // Comes after the parameter was sent, because the readout takes its text from the processor
    // and would otherwise lag one move behind.
    if (slider == readoutKnob)
        showReadout (*slider);
}

// Opens the gesture that sliderDragEnded closes; the values sent in between belong to one change
// for the host.
void VantrelZE4417AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    beginGesture (parameterIndexOf (slider));
}

void VantrelZE4417AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    endGesture (parameterIndexOf (slider));
}

// JUCE's array gives a null pointer for an index out of range, so the -1 of a control without a
// parameter ends here quietly.
void VantrelZE4417AudioProcessorEditor::beginGesture (int index)
{
    if (auto* parameter = processor.getParameters()[index])
        parameter->beginChangeGesture();
}

void VantrelZE4417AudioProcessorEditor::endGesture (int index)
{
    if (auto* parameter = processor.getParameters()[index])
        parameter->endChangeGesture();
}

// Also records which knob the readout belongs to, so that later value changes and host automation
// can update it.
void VantrelZE4417AudioProcessorEditor::showReadout (juce::Slider& knob)
{
    readoutKnob = &knob;
    const auto index = parameterIndexOf (&knob);
    auto target = knob.getBounds();
    // This component also spans the printed names, so the text is placed over the knob itself. The
    // area is relative to the component, and adding its position turns it into editor coordinates.
    if (&knob == &delayTypeKnob)
        target = delayTypeKnob.getKnobArea() + delayTypeKnob.getPosition();
    // The text comes from the processor's value, not the knob's, which may have been snapped to a
    // grid point.
    readout.showAbove (target, parameters::displayTextWithUnit (index, processor.getParameter (index)));
}

// When the mouse goes from one knob to another, the new one may report first. A late call from the
// old knob is ignored, so it cannot hide the new knob's readout.
void VantrelZE4417AudioProcessorEditor::hideReadout (juce::Slider& knob)
{
    if (readoutKnob != &knob)
        return;

    readoutKnob = nullptr;
    readout.hideReadout();
}

void VantrelZE4417AudioProcessorEditor::beginTypedEntry (juce::Slider& knob)
{
    const auto index = parameterIndexOf (&knob);
    auto target = knob.getBounds();
    if (&knob == &delayTypeKnob)
        target = delayTypeKnob.getKnobArea() + delayTypeKnob.getPosition();

    // The entry's callback runs later, so it holds a pointer that turns null with the editor; it
    // then answers false and applies nothing.
    juce::Component::SafePointer<VantrelZE4417AudioProcessorEditor> safeThis (this);
    readout.beginEntry (target, parameters::displayTextWithUnit (index, processor.getParameter (index)),
        [safeThis, index] (const juce::String& text) { return safeThis != nullptr && safeThis->applyTypedValue (index, text); });
}

// Returns false for a text that cannot be read, with nothing sent and no gesture opened. A valid
// value goes out as one gesture and is shown at once.
bool VantrelZE4417AudioProcessorEditor::applyTypedValue (int index, const juce::String& text)
{
    // The hosts' and the renderer's reading of a text: "350 ms", "1/8D", "Tape".
    const auto value = parameters::parseTypedText (index, text);
    if (! value)
        return false;

    beginGesture (index);
    processor.setParameterNotifyingHost (index, *value);
    endGesture (index);
    refreshControls();
    return true;
}

void VantrelZE4417AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == &presetMenu)
        loadChosenPreset();
}

// Follows the A/B switch, whose toggle has already changed: off is channel 0, on is channel 1.
void VantrelZE4417AudioProcessorEditor::switchChannel()
{
    const int channel = abButton.getToggleState() ? 1 : 0;
    // Sets the channel and reports all fourteen values, which are now the
    // other channel's, to the host.
    processor.setActiveChannel (channel);
    presetMenu.setCurrentFile (processor.getPresetPath (channel));
    setCopyImage (channel == 1);
    // timerCallback treats a preset change as a reason to read the name again, while a plain
    // parameter change marks the preset as modified.
    processor.requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    processor.updateHostDisplay();
}

// Copies from the active channel to the other, the direction that setCopyImage shows on the
// button.
void VantrelZE4417AudioProcessorEditor::copyChannel()
{
    if (abButton.getToggleState())
        processor.copyChannel (1, 0);
    else
        processor.copyChannel (0, 1);
}

// Moves the menu's selection, then loads whatever file the menu holds afterwards.
void VantrelZE4417AudioProcessorEditor::stepPreset (bool forward)
{
    if (forward)
        presetMenu.selectNext();
    else
        presetMenu.selectPrevious();

    loadChosenPreset();
}

// Shared by the menu and the two step buttons. The path goes to the processor before loading, and
// the load then uses the path as the processor reports it.
void VantrelZE4417AudioProcessorEditor::loadChosenPreset()
{
    processor.setCurrentPresetPath (presetMenu.getCurrentFile());
    const auto result = presetMenu.loadPreset (&processor, processor.getCurrentPresetPath());

    // Only this result raises a message. The refresh and the host update below follow whatever the
    // outcome was.
    if (result == PatchLoadResult::newerVersion)
    {
        alert.setMessage ("\"" + processor.getCurrentPresetPath() + "\"\n"
            + "was made using a newer version of " + "Vantrel ZE4417" + ".\n"
            + "To use this preset correctly, please install the newest version from: " + links::downloadPage);
        alert.show (panels::okOnly, panels::warningIcon);
    }

    processor.requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    processor.updateHostDisplay();
}

void VantrelZE4417AudioProcessorEditor::showAbout()
{
    aboutContainer.setVersionText (ZE4417_VERSION_STRING);
    aboutContainer.show();
}

//==============================================================================
juce::PopupMenu VantrelZE4417AudioProcessorEditor::createFileMenu() const
{
    // Built afresh each time it opens, so the ticks for the trails and the zoom show the state at
    // that moment.
    juce::PopupMenu menu;
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (savePresetAsItem, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (presetFolderItem, "Go to Preset Folder...");
    menu.addSeparator();
    menu.addItem (userManualItem, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteItem, "Orvane Website");
    menu.addSeparator();
    menu.addItem (trailsItem, "Trails when switched off", true, processor.getParameter (parameters::trails) > 0.0f);
    menu.addSeparator();

    juce::PopupMenu zoom;
    for (int i = 0; i < ZoomPreference::numChoices; ++i)
    {
        const auto percent = ZoomPreference::choices[i];
        // Identifiers run on from firstZoomItem: choice 2 gets firstZoomItem + 2, and
        // handleFileMenuResult subtracts the base to find it again.
        zoom.addItem (firstZoomItem + i, juce::String (percent) + " %", true, percent == zoomPercent);
    }
    menu.addSubMenu ("Zoom", zoom);
    return menu;
}

void VantrelZE4417AudioProcessorEditor::showFileMenu()
{
    // No modal loop in a plug-in: the choice comes back through the callback.
    juce::Component::SafePointer<VantrelZE4417AudioProcessorEditor> safeThis (this);
    createFileMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&fileButton),
        [safeThis] (int id) {
            // The editor may be closed while the menu is open; the pointer is then null and the
            // choice is dropped.
            if (safeThis != nullptr)
                safeThis->handleFileMenuResult (id);
        });
}

void VantrelZE4417AudioProcessorEditor::handleFileMenuResult (int id)
{
    switch (id)
    {
        case savePresetItem: savePresetOverCurrent(); break;
        case savePresetAsItem: showSaveBrowser(); break;
        case presetFolderItem: openPresetFolder(); break;
        case userManualItem: openUserManual(); break;
        case websiteItem: openWebsite(); break;
        case trailsItem: toggleTrails(); break;
        default:
            // The bounds keep the array index valid. The 0 that JUCE reports for a dismissed menu
            // has no case of its own and ends up at this test too.
            if (id >= firstZoomItem && id < firstZoomItem + ZoomPreference::numChoices)
                setZoomPercent (ZoomPreference::choices[id - firstZoomItem]);
            break;
    }
}

void VantrelZE4417AudioProcessorEditor::tap()
{
    // A press and its release, one gesture, as a host's momentary control sends them.
    auto* parameter = processor.getParameters()[parameters::tap];
    parameter->beginChangeGesture();
    processor.setParameterNotifyingHost (parameters::tap, 1.0f);
    // The return to 0 lets the next tap be a fresh rise to 1.
    processor.setParameterNotifyingHost (parameters::tap, 0.0f);
    parameter->endChangeGesture();
}

// Returns true only for a key it has used, so that others can travel on to the host.
bool VantrelZE4417AudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Tab on the pedal itself enters it, whatever window holds it.
    if (key.getKeyCode() == juce::KeyPress::tabKey && hasKeyboardFocus (false))
    {
        const auto traverser = createKeyboardFocusTraverser();
        // With no control to go to, nothing is grabbed and the key carries on to the test below.
        if (auto* control = key.getModifiers().isShiftDown() ? traverser->getPreviousComponent (this)
                                                             : traverser->getNextComponent (this))
        {
            control->grabKeyboardFocus();
            return true;
        }
    }

    const auto code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
    // The upper-casing above lets both t and T tap. With the command or alt key held it is left
    // alone, as it may be a shortcut of the host.
    if (code == 'T' && ! key.getModifiers().isCommandDown() && ! key.getModifiers().isAltDown())
    {
        tap(); // at once: a click the button would send later is late for a tap
        return true;
    }
    return false;
}

// Compares a running count with the last one shown. Several taps between two ticks therefore give
// one message, with the latest time.
void VantrelZE4417AudioProcessorEditor::showTappedTime()
{
    const int taps = processor.getTapsTaken();
    if (taps == tapsShown)
        return;

    tapsShown = taps;
    const double ms = processor.getLastTapMs();
    // A beat of 500 ms reads as 60000 / 500 = 120 BPM when the tap set the tempo, and as 500 ms
    // when it set the delay.
    const auto text = processor.wasLastTapSynced() ? "TAP " + juce::String (juce::roundToInt (60000.0 / ms)) + " BPM"
                                                   : "TAP " + juce::String (juce::roundToInt (ms)) + " ms";
    // The end time is on the same clock that timerCallback passes to expireMessage, which is what
    // takes the text down.
    presetMenu.showMessage (text, juce::Time::getMillisecondCounterHiRes() + tapMessageMs);
}

void VantrelZE4417AudioProcessorEditor::toggleTrails()
{
    // Through the host parameter, as one gesture, so a host records the change.
    auto* trails = processor.getParameters()[parameters::trails];
    trails->beginChangeGesture();
    // Any value above 0 counts as on, the same test that sets the tick in createFileMenu, so the
    // item flips what the menu showed.
    processor.setParameterNotifyingHost (parameters::trails, trails->getValue() > 0.0f ? 0.0f : 1.0f);
    trails->endChangeGesture();
}

// Writes nothing itself: it asks for confirmation, or falls back to the save browser when there is
// no preset that may be replaced.
void VantrelZE4417AudioProcessorEditor::savePresetOverCurrent()
{
    const auto folder = presets::presetFolder();
    const auto file = presets::resolvePresetPath (processor.getCurrentPresetPath());

    // The current path comes from host state, which may name any file: only
    // an existing preset inside the preset folder is ever written over.
    const bool overwritable = processor.getCurrentPresetPath().isNotEmpty() && file.existsAsFile()
        && file.isAChildOf (folder) && file.hasFileExtension (presets::fileExtension);

    if (! overwritable)
    {
        showSaveBrowser();
        return;
    }

    // The target is handed over before the panel is shown, so the question and the file it
    // concerns belong together.
    overwritePresetComponent.setTargetPath (file.getFullPathName());
    overwritePresetComponent.setMessage (juce::String (overwriteQuestion) + "\n\n\"" + file.getRelativePathFrom (folder) + "\"");
    overwritePresetComponent.show (panels::okAndCancel, panels::warningIcon);
}

// The folder is made sure of first, because the browser was set up on it in the constructor.
void VantrelZE4417AudioProcessorEditor::showSaveBrowser()
{
    presets::ensurePresetFolder();
    savePresetBrowser.show();
}

void VantrelZE4417AudioProcessorEditor::openPresetFolder()
{
    const auto folder = presets::presetFolder();
    if (folder.isDirectory())
        openOrSayWhere (folder);
}

void VantrelZE4417AudioProcessorEditor::openUserManual()
{
    const auto manual = links::manualPdf();
    if (manual.existsAsFile())
        openOrSayWhere (manual);
    else
        showNotAvailable (manual);
}

// Prefers the site and falls back to the manual's local page when the address does not count as
// reachable.
void VantrelZE4417AudioProcessorEditor::openWebsite()
{
    if (links::isReachable (links::website))
    {
        if (! openAddress (juce::URL (links::website)))
            showCannotOpen (links::website);
        // Returns even when opening failed: the user has then been told the address, and the local
        // page is not opened on top of that.
        return;
    }

    // No site yet: the manual's web page stands in for it.
    const auto page = links::manualHtml();
    if (page.existsAsFile())
        openOrSayWhere (page);
    else
        showNotAvailable (page);
}

// The shared way to open a local file or folder; a failed opener leads to a message with the full
// path.
void VantrelZE4417AudioProcessorEditor::openOrSayWhere (const juce::File& file)
{
    if (! openDocument (file))
        showCannotOpen (file.getFullPathName());
}

void VantrelZE4417AudioProcessorEditor::showCannotOpen (const juce::String& target)
{
    // Without a desktop opener (a minimal system, a pedalboard) nothing
    // would visibly happen: say where to go by hand instead.
    alert.setMessage ("No program was found to open it (xdg-open).\nOpen it by hand:\n\"" + target + "\"");
    alert.show (panels::okOnly, panels::errorIcon);
}

// Names the full path at which the manual was looked for, so the user can see where it is
// expected.
void VantrelZE4417AudioProcessorEditor::showNotAvailable (const juce::File& file)
{
    alert.setMessage ("User manual on: \"" + file.getFullPathName() + "\" is not available.");
    alert.show (panels::okOnly, panels::errorIcon);
}

} // namespace ze4417
