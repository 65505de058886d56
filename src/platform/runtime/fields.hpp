#pragma once
// Named fields, for the trace: every kind lists its own fields by the names
// the game uses, and the game state lists every game-wide field.
#include <cstddef>
#include <string_view>
#include <vector>

namespace sky {

// An array field: grows when an element past its end is stored, and reads 0
// for any element never stored.
class grow_array {
  public:
    double get(double index) const;
    void set(double index, double value);
    const std::vector<double>& values() const { return v_; }
    void clear() { v_.clear(); }

  private:
    std::vector<double> v_;
};

class field_sink {
  public:
    virtual ~field_sink() = default;
    virtual void field(std::string_view name, double value) = 0;
    virtual void array(std::string_view name, const grow_array& values) = 0;
};

} // namespace sky

// Lists a kind's own fields for the trace: SKY_FIELDS(sobe, ganim)
// inside the kind's body.
#define SKY_FIELD_ONE_(f) sink.field(#f, f);
#define SKY_FIELDS_EXPAND_(...) __VA_ARGS__
#define SKY_FIELDS_1_(a) SKY_FIELD_ONE_(a)
#define SKY_FIELDS_2_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_1_(__VA_ARGS__)
#define SKY_FIELDS_3_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_2_(__VA_ARGS__)
#define SKY_FIELDS_4_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_3_(__VA_ARGS__)
#define SKY_FIELDS_5_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_4_(__VA_ARGS__)
#define SKY_FIELDS_6_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_5_(__VA_ARGS__)
#define SKY_FIELDS_7_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_6_(__VA_ARGS__)
#define SKY_FIELDS_8_(a, ...) SKY_FIELD_ONE_(a) SKY_FIELDS_7_(__VA_ARGS__)
#define SKY_FIELDS_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, name, ...) name
#define SKY_FIELDS(...)                                                                            \
    void fields(::sky::field_sink& sink) const override {                                          \
        SKY_FIELDS_PICK_(__VA_ARGS__, SKY_FIELDS_8_, SKY_FIELDS_7_, SKY_FIELDS_6_, SKY_FIELDS_5_,  \
                         SKY_FIELDS_4_, SKY_FIELDS_3_, SKY_FIELDS_2_, SKY_FIELDS_1_)               \
        (__VA_ARGS__)                                                                              \
    }
