/*
 * Works out the value a key press moves a parameter to. target turns away keys that are not for
 * the knob, moveFor reduces the rest to a direction, and the parameter's number of steps decides
 * between steppedTarget and continuousTarget. Nothing is stored or set here: the caller applies
 * the returned value, and an empty result means the key is left for others.
 */
#include "editor/KnobKeys.h"

#include "processor/ParameterTable.h"

#include <algorithm>

namespace ze4417::knobKeys
{

namespace
{
    enum class Move
    {
        none,
        up,
        down,
        pageUp,
        pageDown,
        home,
        end
    };

    Move moveFor (const juce::KeyPress& key)
    {
        const auto code = key.getKeyCode();
        if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
            return Move::up;
        if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
            return Move::down;
        if (code == juce::KeyPress::pageUpKey)
            return Move::pageUp;
        if (code == juce::KeyPress::pageDownKey)
            return Move::pageDown;
        if (code == juce::KeyPress::homeKey)
            return Move::home;
        if (code == juce::KeyPress::endKey)
            return Move::end;
        return Move::none;
    }

    float steppedTarget (int index, float value, Move move)
    {
        // target comes here only when there is at least one step, so `last` is 0 or more and the
        // clamp below has a valid range.
        const int last = parameters::numSteps (index) - 1;
        const int now = parameters::stepOf (index, value);
        // A coarse move is a quarter of the choices (four notes, one type).
        const int coarse = std::max (1, (last + 1) / 4);
        // With three choices the quarter rounds down to 0 and is raised to 1, so the page keys
        // still move. `next` may leave the range here.
        int next = now;
        switch (move)
        {
            case Move::up: next = now + 1; break;
            case Move::down: next = now - 1; break;
            case Move::pageUp: next = now + coarse; break;
            case Move::pageDown: next = now - coarse; break;
            case Move::home: next = 0; break;
            case Move::end: next = last; break;
            case Move::none: break;
        }
        // Moves past either end stop at the end instead of wrapping round.
        return parameters::stepValue (index, std::clamp (next, 0, last));
    }

    float continuousTarget (float value, Move move, bool fine)
    {
        // Shift refines only the arrow keys; the page keys use coarseStep with or without it.
        const float small = fine ? fineStep : step;
        switch (move)
        {
            // The limits keep the result in 0..1: from 0.995 a step of 0.01 gives 1.0, not 1.005.
            case Move::up: return std::min (1.0f, value + small);
            case Move::down: return std::max (0.0f, value - small);
            case Move::pageUp: return std::min (1.0f, value + coarseStep);
            case Move::pageDown: return std::max (0.0f, value - coarseStep);
            case Move::home: return 0.0f;
            case Move::end: return 1.0f;
            case Move::none: break;
        }
        return value;
    }
} // namespace

std::optional<float> target (int parameterIndex, float value, const juce::KeyPress& key)
{
    // The key code leaves the modifiers out, so Shift with an arrow still counts as an arrow and
    // is looked at separately.
    const auto move = moveFor (key);
    const auto mods = key.getModifiers();
    // Ctrl, Alt and Cmd with a key are the host's or the desktop's shortcuts.
    if (move == Move::none || ! parameters::isValidIndex (parameterIndex) || mods.isCtrlDown() || mods.isAltDown()
        || mods.isCommandDown())
        return std::nullopt;

    // Asked only after the index has been checked above. Shift makes no difference to a stepped
    // parameter.
    if (parameters::numSteps (parameterIndex) > 0)
        return steppedTarget (parameterIndex, value, move);
    return continuousTarget (value, move, mods.isShiftDown());
}

} // namespace ze4417::knobKeys
