#pragma once

namespace pixmor {

// The two pages of the graphic screen, as the commands number them:
// front "表" and back "裏".
enum VramPage { kFrontPage = 0, kBackPage = 1 };

} // namespace pixmor
