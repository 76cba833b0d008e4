// A component that writes every hook it receives, with its own label, to a
// shared journal: the tests read the world's hook order from it.
#pragma once

#include <string>
#include <vector>

#include "engine/world/world.h"

namespace Vestrel::Engine::Testing {

using Journal = std::vector<std::string>;

class HookRecorder : public Component {
public:
    HookRecorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        if (recordFrames) Write("Update");
    }
    void FixedUpdate() override {
        if (recordFrames) Write("FixedUpdate");
    }
    void OnDestroy() override { Write("OnDestroy"); }

    bool recordFrames = false;

private:
    void Write(const char* hook) { _journal.push_back(_label + "." + hook); }
    Journal& _journal;
    std::string _label;
};

}  // namespace Vestrel::Engine::Testing
