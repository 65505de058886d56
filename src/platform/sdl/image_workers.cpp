#include "platform/sdl/image_workers.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#endif

namespace sky {

void lower_thread_priority() {
#ifdef __linux__
    // A picture the frame waits for it takes back and makes itself.
    setpriority(PRIO_PROCESS, 0, 10);
#endif
}

void trim_heaps() {
#ifdef __GLIBC__
    // The whole pictures went back to the threads' own heaps, which keep
    // them: hand that memory back before the textures are made.
    malloc_trim(0);
#endif
}

} // namespace sky
