// Reusable wait objects for step routines: one end-of-frame wait, one
// next-physics-step wait, and one wait of N seconds per exact N, made on its
// first request and kept for the life of the process (they hold no state).
#pragma once

#include "engine/routines/routine.h"

namespace Vestrel::Game::Yielder {

const Engine::WaitForEndOfFrame& EndOfFrame();
const Engine::WaitForFixedUpdate& FixedUpdate();
const Engine::WaitForSeconds& WaitForSeconds(float seconds);

}  // namespace Vestrel::Game::Yielder
