// Must not build: a kind's own view is every view, player one's half or
// player two's. The build's test expects the message that says so.
#include "platform/runtime/entity.hpp"

namespace {

struct third_half final : sky::entity {
    static constexpr std::string_view kind_name = "third_half";
    static constexpr int own_view = 2;
};

} // namespace

const sky::kind_info& third_half_kind = sky::kind_of<third_half>();
