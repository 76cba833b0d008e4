// An object template: a named builder that fills a freshly created root
// object with components and children. World::Instantiate creates the root,
// runs the builder and then the creation and enable hooks of the new
// subtree's active parts, all inside the one call.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Vestrel::Engine {

class GameObject;

class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& Name() const { return _name; }
    bool IsEmpty() const { return !_build; }
    void Build(GameObject& root) const { _build(root); }

private:
    std::string _name;
    Builder _build;
};

}  // namespace Vestrel::Engine
