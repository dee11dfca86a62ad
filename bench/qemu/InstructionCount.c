/* A plug-in for Debian's qemu-user that counts the guest instructions a
 * program executes and prints the total when it exits, the way a cycle
 * counter would on the real machine. scripts/count-instructions.sh runs the
 * renderer of each architecture under it for the cost per frame.
 *
 * Debian ships qemu-user with plug-in support but not the plug-in header, so
 * the few entry points used here are declared by hand, in the form of the
 * plug-in interface version 1 (QEMU 4.2 to 8.x). Each translated block adds
 * its instruction count to one counter when it runs: an inline add, no call
 * per block. */

#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#define EXPORTED __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;

enum qemu_plugin_op
{
    QEMU_PLUGIN_INLINE_ADD_U64
};

typedef void (*qemu_plugin_vcpu_tb_trans_cb_t) (qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_udata_cb_t) (qemu_plugin_id_t id, void* userdata);

void qemu_plugin_register_vcpu_tb_trans_cb (qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns (const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_exec_inline (struct qemu_plugin_tb* tb, enum qemu_plugin_op op, void* ptr, uint64_t imm);
void qemu_plugin_register_atexit_cb (qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
void qemu_plugin_outs (const char* string);

EXPORTED int qemu_plugin_version = 1;

/* The renderer processes on one thread; the other threads JUCE starts do
 * next to nothing, and an inline add from several would only lose a few. */
static uint64_t executed = 0;

static void countBlock (qemu_plugin_id_t id, struct qemu_plugin_tb* tb)
{
    (void) id;
    qemu_plugin_register_vcpu_tb_exec_inline (tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed, qemu_plugin_tb_n_insns (tb));
}

static void report (qemu_plugin_id_t id, void* userdata)
{
    (void) id;
    (void) userdata;
    char line[64];
    snprintf (line, sizeof line, "instructions %" PRIu64 "\n", executed);
    qemu_plugin_outs (line);
}

EXPORTED int qemu_plugin_install (qemu_plugin_id_t id, const qemu_info_t* info, int argc, char** argv)
{
    (void) info;
    (void) argc;
    (void) argv;
    qemu_plugin_register_vcpu_tb_trans_cb (id, countBlock);
    qemu_plugin_register_atexit_cb (id, report, NULL);
    return 0;
}
