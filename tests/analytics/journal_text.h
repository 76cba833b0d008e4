// SDK journal records as short texts for comparing whole sequences:
//   "progression event 1 start_level_1"
//   "events report level_start {level_number:0}"
//   "events flush", "log info AppMetrica event: game_start"
#pragma once

#include <string>
#include <vector>

#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Game {

std::string JournalText(const Engine::SdkRecord& record);

// The records from index `from` on.
std::vector<std::string> JournalTexts(const Engine::SdkJournal& journal, std::size_t from = 0);

}  // namespace Vestrel::Game
