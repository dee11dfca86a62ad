/*
 * Exchanges parameter values with the host in both directions. Incoming events, from process or
 * flush, are looked up by id and set on the processor; changes from the editor enter a queue
 * through the listener calls and leave as CLAP events from sendEditorChanges. Values are plain on
 * the host's side and normalised on the processor's and in the queue, with parameterMap converting
 * at the border. The queue relies on one writer and one reader at a time.
 */
#include "plugin/clap/ClapPlugin.h"

#include "plugin/clap/ClapParameterMap.h"
#include "processor/ParameterText.h"

#include <cmath>
#include <cstring>

namespace ze4417::clap
{

const clap_plugin_params_t* ClapPlugin::paramsExtension() noexcept
{
    // The wrappers reject null result pointers before forming references, so the members need no
    // such tests. The entries must keep the order of clap_plugin_params_t.
    static const clap_plugin_params_t params {
        [] (const clap_plugin_t*) { return parameterMap::count(); },
        [] (const clap_plugin_t* p, std::uint32_t index, clap_param_info_t* info) {
            return info != nullptr && from (p).parameterInfo (index, *info);
        },
        [] (const clap_plugin_t* p, clap_id id, double* value) {
            return value != nullptr && from (p).parameterValue (id, *value);
        },
        [] (const clap_plugin_t* p, clap_id id, double value, char* text, std::uint32_t size) {
            return text != nullptr && size > 0 && from (p).valueToText (id, value, text, size);
        },
        [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) {
            return text != nullptr && value != nullptr && from (p).textToValue (id, text, *value);
        },
        [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) {
            from (p).flush (in, out);
        },
    };
    return &params;
}

bool ClapPlugin::parameterInfo (std::uint32_t index, clap_param_info_t& info) const
{
    // The index is compared while still unsigned, so a huge value cannot turn negative in the cast
    // and pass.
    return index < parameterMap::count() && parameterMap::describe (static_cast<int> (index), info);
}

bool ClapPlugin::parameterValue (clap_id id, double& value) const
{
    const int index = parameterMap::indexOf (id);
    if (index < 0)
        return false;
    // The table index is used directly on the processor's list, so the processor must add its
    // parameters in the table's order.
    value = parameterMap::plainOf (index, processor->getParameters()[index]->getValue());
    return true;
}

bool ClapPlugin::valueToText (clap_id id, double value, char* text, std::uint32_t size) const
{
    const int index = parameterMap::indexOf (id);
    // NaN is refused here, because normalisedOf would replace it with the default and show a text
    // for a value the host never gave.
    if (index < 0 || ! std::isfinite (value))
        return false;
    // Going through the normalised value rounds first: for a stepped parameter, 2.6 shows the text
    // of step 3.
    const auto shown = parameters::displayTextWithUnit (index, parameterMap::normalisedOf (index, value));
    // The wrapper has made sure that size is above 0, so size - 1 cannot wrap around.
    std::strncpy (text, shown.toRawUTF8(), size - 1);
    text[size - 1] = '\0';
    return true;
}

bool ClapPlugin::textToValue (clap_id id, const char* text, double& value) const
{
    const int index = parameterMap::indexOf (id);
    if (index < 0)
        return false;
    // What a person typed: a text that means nothing moves nothing.
    const auto parsed = parameters::parseTypedText (index, juce::String::fromUTF8 (text));
    if (! parsed.has_value())
        return false;
    // The parsed value is normalised and goes back to the plain unit the host expects; value is
    // left untouched on failure.
    value = parameterMap::plainOf (index, *parsed);
    return true;
}

void ClapPlugin::flush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (in != nullptr)
        for (std::uint32_t i = 0, n = in->size (in); i < n; ++i)
            if (const auto* event = in->get (in, i))
                applyEvent (*event);
    // CLAP does not let flush run at the same time as process, which keeps the queue to one reader
    // at a time.
    sendEditorChanges (out);
}

void ClapPlugin::applyEvent (const clap_event_header_t& event)
{
    // Type numbers have meaning only within their event space, so events of other spaces are
    // passed over.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return;

    // The size is checked before the cast, so that a short event is not read past its end.
    if (event.type == CLAP_EVENT_PARAM_VALUE && event.size >= sizeof (clap_event_param_value_t))
    {
        const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);
        const int index = parameterMap::indexOf (change.param_id);
        // setValue does not itself notify the processor's listeners, unlike setValueNotifyingHost,
        // so the host's own automation is not queued and sent back to it.
        if (index >= 0 && std::isfinite (change.value))
            processor->getParameters()[index]->setValue (parameterMap::normalisedOf (index, change.value));
    }
    else if (event.type == CLAP_EVENT_TRANSPORT && event.size >= sizeof (clap_event_transport_t))
    {
        // A transport event inside a block replaces the position for the chunks that follow it.
        playHead.update (&reinterpret_cast<const clap_event_transport_t&> (event));
    }
}

//==============================================================================
// Changes made in the editor (or by a tap) are recorded by the host as
// automation: they leave through the next block's output events.
void ClapPlugin::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    // The value is queued as JUCE gives it, normalised, and is converted when it is sent.
    queueEditorChange ({ EditorChange::Kind::value, index, value });
}

void ClapPlugin::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    queueEditorChange ({ EditorChange::Kind::gestureBegin, index, 0.0f });
}

void ClapPlugin::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    queueEditorChange ({ EditorChange::Kind::gestureEnd, index, 0.0f });
}

void ClapPlugin::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // A preset or program loaded in the editor: the host reads the values anew.
    if (details.parameterInfoChanged || details.programChanged || details.nonParameterStateChanged)
    {
        // The flag is set before the callback is requested, so onMainThread cannot run for this
        // request and miss it.
        rescanValues.store (true);
        host->request_callback (host);
    }
}

void ClapPlugin::queueEditorChange (EditorChange change)
{
    // A full queue drops the change; the host still reads the value itself.
    const auto scope = editorChangeFifo.write (1);
    // A single slot lies either before or after the queue's wrap point, hence the two cases. The
    // reader sees the slot only once scope is destroyed, after the change has been written.
    if (scope.blockSize1 > 0)
        editorChanges[(size_t) scope.startIndex1] = change;
    else if (scope.blockSize2 > 0)
        editorChanges[(size_t) scope.startIndex2] = change;

    // The flush request lets changes reach the host even while it is not processing audio.
    if (hostParams != nullptr)
        hostParams->request_flush (host);
}

void ClapPlugin::sendEditorChanges (const clap_output_events_t* out)
{
    // The entries count as read when scope ends, so with no output list they are discarded rather
    // than kept for later.
    const auto scope = editorChangeFifo.read (editorChangeFifo.getNumReady());
    if (out == nullptr)
        return;

    auto send = [this, out] (const EditorChange& change) {
        const auto id = parameterMap::idOf (change.index);
        if (change.kind == EditorChange::Kind::value)
        {
            clap_event_param_value_t event {};
            // In order these are size, time, space, type and flags; time 0 places the event at the
            // start of the block.
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = id;
            // In CLAP -1 is the wildcard, so the change applies to the whole parameter and not to
            // one note, port, channel or key.
            event.note_id = event.port_index = event.channel = event.key = -1;
            event.value = parameterMap::plainOf (change.index, change.value);
            // try_push copies the event, so a local variable is enough.
            out->try_push (out, &event.header);
            return;
        }
        clap_event_param_gesture_t event {};
        const auto type = change.kind == EditorChange::Kind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                          : CLAP_EVENT_PARAM_GESTURE_END;
        event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, static_cast<std::uint16_t> (type), 0 };
        event.param_id = id;
        out->try_push (out, &event.header);
    };

    // The ready entries may wrap around the array: with 4 entries from slot 510, the first block
    // is 510 and 511 and the second is 0 and 1. Sending them in this order keeps each value
    // between its gesture's begin and end.
    for (int i = 0; i < scope.blockSize1; ++i)
        send (editorChanges[(size_t) (scope.startIndex1 + i)]);
    for (int i = 0; i < scope.blockSize2; ++i)
        send (editorChanges[(size_t) (scope.startIndex2 + i)]);
}

} // namespace ze4417::clap
