#include "engine/events/delegate.h"

namespace Vestrel::Engine::Detail {

std::uint64_t NextDelegateHandlerId() {
    // Only identity matters: ids are never compared across runs.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace Vestrel::Engine::Detail
