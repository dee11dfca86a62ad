#pragma once

#include "ControlTestSupport.h"
#include "support/ScratchHome.h"

#include "editor/VantrelZE4417AudioProcessorEditor.h"
#include "processor/ParameterTable.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace juce
{
// The framework's own message pump step (Linux): dispatches one pending
// message, or returns false at once when there is none. Tests use it to
// deliver asynchronous notifications without a modal loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ze4417::test
{

/** Delivers the messages posted so far (asynchronous notifications). */
inline void pumpMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Delivers messages until `done` holds, for at most `timeoutMs`: waits for
    an event (a background thread's result) instead of a fixed time. True
    when it came. */
template <typename Condition>
bool pumpMessagesUntil (Condition done, int timeoutMs = 10000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        pumpMessages();
        if (done())
            return true;
        if (juce::Time::getMillisecondCounter() >= until)
            return false;
        juce::Thread::yield();
    }
}

/** A child anywhere below `root` by component name; throws (failing the
    test) when there is none. */
template <typename T = juce::Component>
T& findChild (juce::Component& root, const juce::String& name)
{
    for (auto* child : root.getChildren())
    {
        if (child->getName() == name)
            if (auto* typed = dynamic_cast<T*> (child))
                return *typed;
    }
    for (auto* child : root.getChildren())
    {
        try
        {
            return findChild<T> (*child, name);
        }
        catch (const std::runtime_error&)
        {
        }
    }
    throw std::runtime_error (("no child " + name).toStdString());
}

/** Presses and releases a button, as a quick mouse click does. */
inline void click (juce::Button& button)
{
    auto& component = static_cast<juce::Component&> (button);
    component.mouseDown (pressAt (button, { 3.0f, 3.0f }));
    component.mouseUp (pressAt (button, { 3.0f, 3.0f }));
}

/** A double click on a knob. */
inline void doubleClick (juce::Slider& knob)
{
    static_cast<juce::Component&> (knob).mouseDoubleClick (pressAt (knob, { 10.0f, 10.0f }));
}

/** What a host hears of one parameter: its values and its gestures. */
struct HostEar final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float value) override { values.add (value); }
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
    juce::Array<float> values;
    int begun = 0, ended = 0;
};

/** An editor on a real processor, with HOME (and so the documents and
    preset folders) in a scratch folder of this test alone, and desktop
    launchers that only record what they were asked to open. */
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<ScratchHome>();
        processor = std::make_unique<VantrelZE4417AudioProcessor> (&VantrelZE4417AudioProcessorEditor::create);
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        home.reset();
    }

    VantrelZE4417AudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<VantrelZE4417AudioProcessorEditor> (*processor);
        editor->setOpeners ([this] (const juce::File& f) { opened.add (f.getFullPathName()); return true; },
            [this] (const juce::URL& u) { opened.add (u.toString (false)); return true; });
        tick (3); // the first pass and the three-tick name refresh
        return *editor;
    }

    void closeEditor() { editor.reset(); }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    template <typename T = juce::Component>
    T& child (const juce::String& name)
    {
        return findChild<T> (*editor, name);
    }

    juce::String shownName() { return editor->getPresetMenu().getText(); }

    float parameter (int index) { return processor->getParameter (index); }

    static juce::File presetFolder() { return presets::presetFolder(); }

    /** Writes a preset whose feedback is `feedback` (other values default). */
    void writePreset (const juce::String& relativePath, float feedback)
    {
        VantrelZE4417AudioProcessor source;
        source.setParameter (parameters::feedback, feedback);
        ASSERT_TRUE (presets::savePreset (source, presetFolder().getChildFile (relativePath)));
    }

    /** The small tree: a sub-folder Live with x, an empty sub-folder, and b
        and a at the root (written in that order). */
    void writePresetTree()
    {
        writePreset ("b.vzep", 0.2f);
        writePreset ("a.vzep", 0.1f);
        writePreset ("Live/x.vzep", 0.3f);
        presetFolder().getChildFile ("Empty").createDirectory();
    }

    /** Feedback stored in a preset file. */
    float feedbackInFile (const juce::String& relativePath)
    {
        VantrelZE4417AudioProcessor reader;
        presets::loadPreset (reader, presetFolder().getChildFile (relativePath).getFullPathName());
        return reader.getParameter (parameters::feedback);
    }

    std::unique_ptr<ScratchHome> home;
    std::unique_ptr<VantrelZE4417AudioProcessor> processor;
    std::unique_ptr<VantrelZE4417AudioProcessorEditor> editor;
    juce::StringArray opened;
};

} // namespace ze4417::test
