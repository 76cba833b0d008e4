// Named input axes ("Horizontal", "Vertical"), set by the runner, the bot or
// a test and read by components; an axis never set reads 0.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Vestrel::Engine {

class InputAxes {
public:
    float GetAxis(std::string_view name) const {
        auto found = _axes.find(name);
        return found == _axes.end() ? 0.0f : found->second;
    }
    void SetAxis(std::string name, float value) { _axes[std::move(name)] = value; }
    void Clear() { _axes.clear(); }

private:
    std::map<std::string, float, std::less<>> _axes;
};

}  // namespace Vestrel::Engine
