#pragma once

#include "editor/HostWindowArea.h"
#include "editor/Orvane2StateButton.h"
#include "editor/Orvane2StateKickButton.h"
#include "editor/Orvane2msLog25Knob.h"
#include "editor/Orvane4StateButton3PDTLed.h"
#include "editor/OrvaneAlertComponent.h"
#include "editor/OrvaneDelaySyncKnob.h"
#include "editor/OrvaneKnob.h"
#include "editor/OrvaneLookAndFeel.h"
#include "editor/OrvaneModDelaySyncKnob.h"
#include "editor/OrvaneModRateFreq20HzMaxLog10Knob.h"
#include "editor/OrvaneOverwriteComponent.h"
#include "editor/OrvanePresetBrowser.h"
#include "editor/OrvanePresetMenu.h"
#include "editor/OrvaneSplashScreen.h"
#include "editor/OrvaneValueReadout.h"
#include "editor/OrvaneVantrelKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace ze4417
{

class VantrelZE4417AudioProcessor;

/** The pedal: a fixed 325 x 454 panel with its knobs, switches, footswitch,
    preset display and A/B switch, and the panels it shows over itself.

    Everything shown is read back from the processor, which keeps all state:
    a 20 ms timer picks up the processor's change flags, so host automation,
    preset loads and a reopened editor all show the same thing. Message
    thread only. */
class VantrelZE4417AudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                public juce::Timer,
                                                public juce::Button::Listener,
                                                public juce::Slider::Listener,
                                                public juce::Label::Listener
{
public:
    /** Opens a file or folder with the desktop's default application; true
        when it was started. */
    using DocumentOpener = std::function<bool (const juce::File&)>;
    /** Opens a web address in the default browser. */
    using AddressOpener = std::function<bool (const juce::URL&)>;

    /** File menu entries. The zoom choices follow the five entries of the
        menu, in the order of ZoomPreference::choices (75 % is 6, 200 % 10). */
    enum FileMenuItem
    {
        savePresetItem = 1,
        savePresetAsItem,
        presetFolderItem,
        userManualItem,
        websiteItem,
        trailsItem,
        firstZoomItem
    };

    static constexpr int timerPeriodMs = 20;

    explicit VantrelZE4417AudioProcessorEditor (VantrelZE4417AudioProcessor& processor);

    /** The pedal's editor for a processor: what the plug-in hands the
        processor to make when a host opens its window. */
    static juce::AudioProcessorEditor* create (VantrelZE4417AudioProcessor& processor);
    ~VantrelZE4417AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    /** The keyboard focus ring, over the control that has the focus. */
    void paintOverChildren (juce::Graphics& g) override;
    /** A click on a switch's printed caption or on the A or B mark. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** T taps, while the pedal or one of its controls has the keyboard focus. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Tab goes round the pedal's controls and enters them from the pedal. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** The host's scale factor (a VST3 host's content scale, an LV2 host's
        scale option): kept, and applied times the user's zoom. */
    void setScaleFactor (float newScale) override;
    void parentSizeChanged() override;
    float getHostScaleFactor() const noexcept { return hostScale; }

    /** The user's zoom in percent (one of ZoomPreference::choices): the
        window takes that share of its size and the choice is remembered for
        every editor opened later. Anything else is ignored. */
    void setZoomPercent (int percent);
    int getZoomPercent() const noexcept { return zoomPercent; }
    /** Whether the window the host gave the pedal shows all of it, a few
        seconds after the user chose a zoom; if the host never grew its
        window to the zoomed size, the pedal takes the largest zoom that it
        shows whole (for this window only: the user's choice stays stored). */
    void checkHostFitsZoom();

    /** One 20 ms poll of the processor. */
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    /** A drag is one gesture for the host, so it records one automation pass. */
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    /** A preset picked from the menu: loads it. */
    void labelTextChanged (juce::Label* label) override;

    /** The file menu as it pops up. */
    juce::PopupMenu createFileMenu() const;
    /** Runs a choice of the file menu; 0 (dismissed) does nothing. */
    void handleFileMenuResult (int id);

    /** Replaces the desktop launchers (tests use this to see what would open). */
    void setOpeners (DocumentOpener documentOpener, AddressOpener addressOpener);

    OrvanePresetMenu& getPresetMenu() noexcept { return presetMenu; }
    OrvaneSplashScreen& getAboutPanel() noexcept { return aboutContainer; }
    OrvanePresetBrowser& getSaveBrowser() noexcept { return savePresetBrowser; }
    OrvaneOverwriteComponent& getOverwritePanel() noexcept { return overwritePresetComponent; }
    OrvaneAlertComponent& getAlert() noexcept { return alert; }
    OrvaneValueReadout& getValueReadout() noexcept { return readout; }

private:
    struct KnobSetup;

    void addImageButton (juce::Button& button, juce::Rectangle<int> bounds);
    void addParameterButton (juce::Button& button, const char* image, juce::Rectangle<int> bounds, int index);
    void addKnob (OrvaneKnob& knob, const KnobSetup& setup);
    void watchKnob (OrvaneKnob& knob, const char* tooltip);
    void addTooltips();
    void addDelayTypeKnob();
    void addPresetMenu();
    void addPanels();

    /** Titles, the reading order for Tab, and the keys of each control
        (VantrelZE4417AudioProcessorEditorKeyboard.cpp). */
    void makeKeyboardAccessible();
    /** A key turned a knob: the value goes to the host as one gesture. */
    void moveKnobByKey (OrvaneKnob& knob, float value);
    /** Repaints the ring when the focus has moved. */
    void followKeyboardFocus();
    /** The control the ring goes around, or null when no control of the
        pedal has the focus. */
    juce::Component* focusRingTarget() const;

    void refreshControls();
    /** Sets a control from its parameter, showing the step the processor uses. */
    void showParameter (juce::Button& button);
    void showParameter (juce::Slider& knob);
    void refreshChannel();
    void refreshPresetName();
    void updateKnobPairs();
    void setCopyImage (bool channelB);

    void showReadout (juce::Slider& knob);
    void hideReadout (juce::Slider& knob);
    void beginTypedEntry (juce::Slider& knob);
    bool applyTypedValue (int index, const juce::String& text);
    void beginGesture (int index);
    void endGesture (int index);

    void switchChannel();
    void copyChannel();
    void sendToggle (juce::Button& button, int index);
    void stepPreset (bool forward);
    void loadChosenPreset();
    void showAbout();
    void showFileMenu();

    void savePresetOverCurrent();
    void showSaveBrowser();
    void openPresetFolder();
    void openUserManual();
    void openWebsite();
    /** Turns trails on or off, as the host parameter does. */
    void toggleTrails();
    /** One press of TAP, through the host parameter. */
    void tap();
    /** The time the last tap set, in the preset display for a moment. */
    void showTappedTime();
    void showNotAvailable (const juce::File& file);
    /** Opens a file or folder, or says in the alert panel where it is. */
    void openOrSayWhere (const juce::File& file);
    void showCannotOpen (const juce::String& target);

    int parameterIndexOf (juce::Component* control) const;
    static juce::Rectangle<int> captionArea (const juce::Component& control);
    void applyScale();
    /** The largest zoom, up to the current one, that a window the host kept
        at its size shows whole. */
    void fitZoomTo (const HostWindowArea::Sizes& sizes);

    VantrelZE4417AudioProcessor& processor;
    OrvaneLookAndFeel lookAndFeel;
    juce::Image background;
    juce::Image copyAToBImage, copyBToAImage;

    Orvane2StateKickButton fileButton { "fileButton_" };
    Orvane2StateKickButton presetDecButton { "presetDecButton_" };
    Orvane2StateKickButton presetIncButton { "presetIncButton_" };
    OrvanePresetMenu presetMenu { "presetMenu_" };
    Orvane2StateButton abButton { "abButton_" };
    Orvane2StateKickButton abCopyButton { "abCopyButton_" };
    Orvane2StateKickButton tapButton { "tapButton_" };
    Orvane4StateButton3PDTLed bypassButton { "bypassButton_" };
    Orvane2StateButton pingpongOnButton { "pingpongOnButton_" };
    Orvane2StateButton delaySyncOnButton { "delaySyncOnButton_" };
    Orvane2StateButton stereoModOnButton { "stereoModOnButton_" };
    Orvane2StateButton rateSyncOnButton { "rateSyncOnButton_" };
    Orvane2msLog25Knob delayKnob { "delayKnob_" };
    OrvaneDelaySyncKnob delaySyncKnob { "delaySyncKnob_" };
    OrvaneKnob feedbackKnob { "feedbackKnob_" };
    OrvaneKnob wetLevelKnob { "wetLevelKnob_" };
    OrvaneKnob dryLevelKnob { "dryLevelKnob_" };
    OrvaneModRateFreq20HzMaxLog10Knob rateKnob { "rateKnob_" };
    OrvaneModDelaySyncKnob rateSyncKnob { "rateSyncKnob_" };
    OrvaneKnob depthKnob { "depthKnob_" };
    OrvaneVantrelKnob delayTypeKnob { "delayTypeKnob_" };
    Orvane2StateKickButton aboutShowButton { "aboutShowButton_" };
    OrvaneSplashScreen aboutContainer { "aboutContainer_" };
    OrvanePresetBrowser savePresetBrowser;
    OrvaneOverwriteComponent overwritePresetComponent;
    OrvaneAlertComponent alert { "alert_" };
    OrvaneValueReadout readout;
    juce::Slider* readoutKnob = nullptr;
    juce::TooltipWindow tooltipWindow { this, 700 };

    juce::Component::SafePointer<juce::Component> ringedControl;

    int tapsShown = 0;
    static constexpr double tapMessageMs = 1500.0;

    bool nameRefreshActive = true;
    int nameRefreshCount = 0;

    float hostScale = 1.0f;
    int zoomPercent = 100;

    // After a zoom, whether the host's window shows the pedal whole (see
    // checkHostFitsZoom): checked a few times, a second apart, from when
    // the zoom was applied (-1: no check pending).
    static constexpr double hostFitCheckIntervalMs = 1000.0;
    static constexpr int hostFitCheckCount = 3;
    double zoomAppliedAtMs = -1.0;
    int hostFitChecksDone = 0;

    DocumentOpener openDocument;
    AddressOpener openAddress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelZE4417AudioProcessorEditor)
};

} // namespace ze4417
