// A test component that writes every contact and disable hook of its object
// into a journal, as "<object> <what> <other object>".
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"

namespace Vestrel::Engine {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Journal& journal) : _journal(journal) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(Collider& other) override { Write("hit", other); }
    void OnDisable() override { _journal.push_back(GetGameObject().Name() + " disable"); }
    void OnDestroy() override { _journal.push_back(GetGameObject().Name() + " destroy"); }

private:
    void Write(const char* what, Collider& other) {
        _journal.push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
    Journal& _journal;
};

}  // namespace Vestrel::Engine
