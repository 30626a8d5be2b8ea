// The outbound links of the build's settings by name, opened with the default handler (http and
// https only; anything else is refused and logged).
#pragma once

namespace zellory::links {

inline constexpr char kStorePage[] = "storePage";        // the game's store page: sharing, rating
inline constexpr char kDeveloperPage[] = "developerPage";
inline constexpr char kSocialPage[] = "socialPage";
inline constexpr char kVideoChannel[] = "videoChannel";
inline constexpr const char* kOtherGames[4] = {"game1", "game2", "game3", "game4"};
inline constexpr char kUpdateLink[] = "updateLink";

// Opens the link with that name; false when it is missing or refused.
bool Open(const char* name);

}  // namespace zellory::links
