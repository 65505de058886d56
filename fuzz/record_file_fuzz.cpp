// Fuzzes the record-file reader: whatever bytes lie in recordes.ini, reading
// never crashes, every byte is kept, a write changes what it should and
// nothing else, a number read back is the number written, and the damage
// left out of a read is exactly the lines that are not text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ini_damage.hpp"
#include "platform/services/ini_text.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort(); // the fuzzer reports the input that got here
}

// A value, if the key holds a number, else nothing; never crashes.
std::optional<double> number_at(const sky::ini_text& t, std::string_view section,
                                std::string_view key) {
    const auto v = t.value(section, key);
    return v ? sky::ini_number(*v) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sky::ini_text file(bytes);
    check(file.text() == bytes); // a read keeps every byte

    // Damage: what is left out is all of it, and only it.
    const sky::ini_damage damage = sky::find_ini_damage(bytes);
    check(damage.why.empty() == (damage.clean == bytes));
    check(sky::find_ini_damage(damage.clean).why.empty());
    check(damage.clean.size() <= bytes.size());
    if (sky::is_ini_file(bytes)) check(damage.why.empty());

    // The whole input as one value: a number read must write and read back.
    if (const auto n = sky::ini_number(bytes)) {
        const std::string text = sky::ini_number_text(*n);
        check(sky::ini_number(text) == *n);
    }

    const auto tp = file.value("save1", "tp");
    const auto other = file.value("other", "score");
    const auto first_tp = tp ? std::optional<std::string>(*tp) : std::nullopt;
    const auto first_other = other ? std::optional<std::string>(*other) : std::nullopt;
    for (const char* key : {"score", "tp", "devicerecordd"})
        (void)number_at(file, "save1", key);

    // A write of one key, as the game does it, then the file read again.
    sky::ini_text changed(bytes);
    changed.set("save1", "score", "12");
    const sky::ini_text again(changed.text());
    check(number_at(again, "save1", "score") == 12.0);
    const auto tp_after = again.value("save1", "tp");
    check(tp_after.has_value() == first_tp.has_value());
    check(!tp_after || *tp_after == *first_tp);
    const auto other_after = again.value("other", "score");
    check(other_after.has_value() == first_other.has_value());
    check(!other_after || *other_after == *first_other);
    return 0;
}
