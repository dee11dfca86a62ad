// The pedal's LV2 editor in a host on lilv, under an X server: it keeps the
// host's control ports in step with the parameters. It writes every port's
// value when it opens (a restored session's values, which the host cannot
// otherwise learn), writes a parameter a program, preset or state restore
// has moved, and writes nothing back for a port the host itself changed.
// Skipped with a message when no X display can be had.

#include "LilvHost.h"

#include <gtest/gtest.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <map>
#include <thread>

namespace ze4417::host
{
namespace
{

/** The plug-in's UI, loaded from its binary and given a window of ours. */
class UiHost
{
public:
    ~UiHost()
    {
        if (ui != nullptr)
            descriptor->cleanup (ui);
        if (display != nullptr)
        {
            XDestroyWindow (display, parent);
            XCloseDisplay (display);
        }
    }

    bool open (LilvHost& host, std::string& error)
    {
        // As GTK and Qt hosts do, X errors are noted, not fatal: on a bare
        // X server atoms the editor looks up by name may not exist yet.
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
        {
            error = "no X display";
            return false;
        }
        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 400, 500, 0, 0, 0);
        XMapWindow (display, parent);
        XFlush (display);

        auto* uis = lilv_plugin_get_uis (host.getPlugin());
        const LilvUI* found = lilv_uis_size (uis) > 0 ? lilv_uis_get (uis, lilv_uis_begin (uis)) : nullptr;
        if (found == nullptr)
        {
            lilv_uis_free (uis);
            error = "the bundle declares no UI";
            return false;
        }
        const std::string uiUri = lilv_node_as_uri (lilv_ui_get_uri (found));
        char* binary = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_binary_uri (found)), nullptr);
        char* bundle = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_bundle_uri (found)), nullptr);
        lilv_uis_free (uis);

        // Never closed: the UI's framework keeps threads of its own.
        void* library = dlopen (binary, RTLD_NOW | RTLD_LOCAL);
        lilv_free (binary);
        auto* entry = library != nullptr ? reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor")) : nullptr;
        for (uint32_t index = 0; entry != nullptr && descriptor == nullptr; ++index)
        {
            const auto* candidate = entry (index);
            if (candidate == nullptr)
                break;
            if (uiUri == candidate->URI)
                descriptor = candidate;
        }
        if (descriptor == nullptr)
        {
            lilv_free (bundle);
            error = "the UI's binary has no descriptor for " + uiUri;
            return false;
        }

        const LV2_Feature map { LV2_URID__map, const_cast<LV2_URID_Map*> (host.getUridMap()) };
        const LV2_Feature parentFeature { LV2_UI__parent, reinterpret_cast<void*> (parent) };
        const LV2_Feature instance { LV2_INSTANCE_ACCESS_URI, host.getHandle() };
        const LV2_Feature idleFeature { LV2_UI__idleInterface, nullptr };
        const std::array<const LV2_Feature*, 5> features { &map, &parentFeature, &instance, &idleFeature, nullptr };

        LV2UI_Widget widget = nullptr;
        ui = descriptor->instantiate (descriptor, pluginUri, bundle, &UiHost::write, this, &widget, features.data());
        lilv_free (bundle);
        idle = descriptor->extension_data != nullptr
            ? static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface))
            : nullptr;
        if (ui == nullptr || idle == nullptr)
        {
            error = "the UI did not open";
            return false;
        }
        return true;
    }

    /** Drives the UI as a host's GUI loop does, for a while. */
    void pump (int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
        while (std::chrono::steady_clock::now() < until)
        {
            idle->idle (ui);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    /** Tells the UI a port's value, as a host does when it changes one. */
    void portEvent (int index, float value)
    {
        descriptor->port_event (ui, (uint32_t) index, sizeof (float), 0, &value);
    }

    /** The values the UI wrote to each port since the last call, the last one of each. */
    std::map<int, float> takeWrites()
    {
        return std::exchange (writes, {});
    }

private:
    static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
    {
        if (protocol == 0 && size == sizeof (float))
            static_cast<UiHost*> (controller)->writes[(int) port] = *static_cast<const float*> (buffer);
    }

    Display* display = nullptr;
    Window parent = 0;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    std::map<int, float> writes;
};

class Lv2UiPortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.getPlugin(), nullptr);
        std::string error;
        ASSERT_TRUE (host.start (error)) << error;
        if (! ui.open (host, error))
        {
            if (error == "no X display")
                GTEST_SKIP() << "no X display: the editor's port writes need one (run under xvfb-run)";
            FAIL() << error;
        }
        ui.pump (300);
    }

    LilvHost host;
    UiHost ui;
};

TEST_F (Lv2UiPortsTest, TellsTheHostEveryPortsValueWhenItOpens)
{
    const auto writes = ui.takeWrites();
    const std::map<std::string, float> expected { { "onBypass", 1.0f }, { "delayType", 0.0f }, { "delay", 500.0f },
        { "delaySync", 10.0f }, { "feedback", 5.0f }, { "rateSync", 3.0f }, { "wetLevel", 5.0f }, { "dryLevel", 5.0f },
        { "trails", 0.0f }, { "tap", 0.0f } };

    EXPECT_EQ (writes.size(), 16u);
    for (const auto& [symbol, value] : expected)
    {
        const auto it = writes.find (host.controlIndex (symbol));
        ASSERT_NE (it, writes.end()) << symbol;
        EXPECT_NEAR (it->second, value, 1.0e-3f) << symbol;
    }
}

TEST_F (Lv2UiPortsTest, WritesWhatARestoredStateMovedAndNothingForTheHostsOwnChanges)
{
    ui.takeWrites();

    // A session state with other values, restored while the editor is open.
    LilvHost other;
    std::string error;
    ASSERT_TRUE (other.start (error)) << error;
    other.setParameter ("feedback", 0.3f);
    other.setParameter ("delayType", 0.5f); // Tape
    other.run (blockSize);
    std::unique_ptr<LilvState, LilvDeleter<LilvState, lilv_state_free>> state (other.saveState());
    ASSERT_NE (state, nullptr);
    host.restoreState (state.get());
    ui.pump (300);

    auto writes = ui.takeWrites();
    ASSERT_EQ (writes.count (host.controlIndex ("feedback")), 1u);
    EXPECT_NEAR (writes[host.controlIndex ("feedback")], 3.0f, 1.0e-5f);
    ASSERT_EQ (writes.count (host.controlIndex ("delayType")), 1u);
    EXPECT_EQ (writes[host.controlIndex ("delayType")], 2.0f);
    EXPECT_EQ (writes.count (host.controlIndex ("delay")), 0u) << "a port that did not move was written";

    // The host moves a port itself and tells the editor: nothing comes back.
    ASSERT_TRUE (host.setControl ("wetLevel", 7.0f));
    host.run (blockSize);
    ui.portEvent (host.controlIndex ("wetLevel"), 7.0f);
    ui.pump (300);
    const auto late = ui.takeWrites();
    for (const auto& [port, value] : late)
        ADD_FAILURE() << "port " << port << " written with " << value << " after the host set wetLevel (port "
                      << host.controlIndex ("wetLevel") << ")";
}

} // namespace
} // namespace ze4417::host
