// The pedal from the keyboard and through assistive technology: the names
// each control is read out by, the order Tab walks them in, and the ring
// that shows which one the keys go to.

#include "editor/VantrelZE4417AudioProcessorEditor.h"

#include "editor/WrappingFocusTraverser.h"

#include "processor/ParameterTable.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

namespace
{
    // The ring: the amber of the maker's mark, with a dark edge so that it
    // shows on the light preset display as on the dark panel.
    const juce::Colour ringColour { 0xfff2a93b };
    const juce::Colour ringEdge { 0xcc10141c };
    constexpr float ringGap = 2.0f;
    constexpr float ringWidth = 2.0f;
} // namespace

void VantrelZE4417AudioProcessorEditor::makeKeyboardAccessible()
{
    // The knobs and switches are read out by the names the host shows.
    for (auto* control : std::initializer_list<juce::Component*> { &bypassButton, &pingpongOnButton, &delaySyncOnButton,
             &stereoModOnButton, &rateSyncOnButton, &delayKnob, &delaySyncKnob, &feedbackKnob, &wetLevelKnob, &dryLevelKnob,
             &rateKnob, &rateSyncKnob, &depthKnob, &delayTypeKnob })
        control->setTitle (parameters::name (parameterIndexOf (control)));

    fileButton.setTitle ("File menu");
    presetMenu.setTitle ("Preset");
    presetDecButton.setTitle ("Previous preset");
    presetIncButton.setTitle ("Next preset");
    abButton.setTitle ("Parameter set");
    abButton.stateText = [] (bool channelB) { return juce::String (channelB ? "B" : "A"); };
    setCopyImage (processor.getActiveChannel() != 0);
    tapButton.setTitle ("Tap tempo");
    aboutShowButton.setTitle ("About Vantrel ZE4417");

    // Tab walks the pedal as it is read: the top row, the switches, the
    // large knobs, the lower row, then the feet. A knob pair shares a place;
    // only the one shown takes the focus.
    const std::initializer_list<std::initializer_list<juce::Component*>> readingOrder {
        { &fileButton }, { &presetMenu }, { &presetDecButton }, { &presetIncButton }, { &abButton }, { &abCopyButton },
        { &delaySyncOnButton }, { &pingpongOnButton }, { &stereoModOnButton }, { &rateSyncOnButton },
        { &delayKnob, &delaySyncKnob }, { &feedbackKnob }, { &wetLevelKnob }, { &dryLevelKnob }, { &delayTypeKnob },
        { &rateKnob, &rateSyncKnob }, { &depthKnob }, { &tapButton }, { &bypassButton }, { &aboutShowButton }
    };
    int place = 1;
    for (const auto& controls : readingOrder)
    {
        for (auto* control : controls)
        {
            control->setExplicitFocusOrder (place);
            control->setWantsKeyboardFocus (true);
            // A click leaves the focus where the keyboard put it.
            control->setMouseClickGrabsKeyboardFocus (false);
        }
        ++place;
    }

    // Tab goes round the pedal and stays in it; the printed artwork is
    // decoration and is not read out.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    readout.setAccessible (false);
}

std::unique_ptr<juce::ComponentTraverser> VantrelZE4417AudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<WrappingFocusTraverser> (*this);
}

void VantrelZE4417AudioProcessorEditor::moveKnobByKey (OrvaneKnob& knob, float value)
{
    const auto index = parameterIndexOf (&knob);
    beginGesture (index);
    processor.setParameterNotifyingHost (index, value);
    endGesture (index);
    showParameter (knob);
    showReadout (knob);
}

juce::Component* VantrelZE4417AudioProcessorEditor::focusRingTarget() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused == this || ! isParentOf (focused) || ! focused->isShowing())
        return nullptr;
    // Text fields show their own caret.
    if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return nullptr;
    return focused;
}

void VantrelZE4417AudioProcessorEditor::followKeyboardFocus()
{
    auto* target = focusRingTarget();
    if (target == ringedControl.getComponent())
        return;

    // The knob whose value a key showed is let go when the focus moves on.
    if (auto* knob = dynamic_cast<juce::Slider*> (ringedControl.getComponent()); knob != nullptr && knob == readoutKnob)
        hideReadout (*knob);

    ringedControl = target;
    repaint();
}

void VantrelZE4417AudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    auto* target = focusRingTarget();
    if (target == nullptr)
        return;

    auto area = getLocalArea (target, target->getLocalBounds()).toFloat();
    if (target == &delayTypeKnob)
        area = (delayTypeKnob.getKnobArea() + delayTypeKnob.getPosition()).toFloat();
    area = area.expanded (ringGap + ringWidth / 2.0f);

    // Drawn in editor pixels, so the zoom and the host's scale keep it sharp.
    g.setColour (ringEdge);
    g.drawRoundedRectangle (area.expanded (ringWidth / 2.0f + 0.5f), 5.0f, 1.0f);
    g.setColour (ringColour);
    g.drawRoundedRectangle (area, 4.0f, ringWidth);
}

} // namespace ze4417
