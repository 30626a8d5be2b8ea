/*
 * Buttons count from 1 and the link table from 0, so game 1 opens entry 0 and game 4 entry 3.
 */
#include "shell/more_games.h"

#include "shared/links.h"

namespace zellory {

void MoreGames::OnClickGame1() { links::Open(links::kOtherGames[0]); }
void MoreGames::OnClickGame2() { links::Open(links::kOtherGames[1]); }
void MoreGames::OnClickGame3() { links::Open(links::kOtherGames[2]); }
void MoreGames::OnClickGame4() { links::Open(links::kOtherGames[3]); }

}  // namespace zellory
