#pragma once
// The advert banner service. No ad network is reachable from this build; the
// built-in provider only remembers what it was asked, so the backend can
// outline the area on request. A real provider plugs in behind this interface.
#include <optional>

namespace sky {

class ad_banner {
  public:
    virtual ~ad_banner() = default;
    virtual void show(int kind, double x, double y) = 0;
    virtual void hide(int kind) = 0;
};

class local_banner final : public ad_banner {
  public:
    struct placement {
        int kind;
        double x, y;
    };
    void show(int kind, double x, double y) override { shown_ = placement{kind, x, y}; }
    void hide(int) override { shown_.reset(); }
    const std::optional<placement>& shown() const { return shown_; }

  private:
    std::optional<placement> shown_;
};

} // namespace sky
