// The page engine's own library deletes some of its objects through a pointer of another
// size than it allocated them with; that happens inside the engine on every page teardown,
// not in our code, so this program alone runs without that one address check.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif
