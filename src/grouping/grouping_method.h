// The two ways the extractors that group pixels can group them: `fission`, boxes of
// side 1.5 x size grown from each seed (Fission_algm), and `horizontal`, runs along rows
// joined across rows (Horizontal_grouping_algm). A mode's name says which one it uses.
#pragma once

namespace plotsift {

enum class Grouping_method { fission, horizontal };

}  // namespace plotsift
