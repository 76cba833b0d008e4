// A text label: the string it shows. Data only.
#pragma once

#include <string>
#include <utility>

#include "engine/world/component.h"

namespace Vestrel::Engine {

class Text : public Component {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace Vestrel::Engine
