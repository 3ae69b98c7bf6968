// The panels of a figure: grids of framed plots drawn on a white page, each with a short
// name above its frame, and a chart of one panel (which lists none).
#include "chart/figure_panels.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/picture.h"

namespace plotsift::chart {
namespace {

const raster::Rgb k_black{0, 0, 0};

// A frame of one-pixel spines with a 12 x 10 name block 8 pixels above its top left.
void framed_plot(Picture& picture, int x0, int y0, int x1, int y1) {
  picture.fill(x0, y0, x1, y0, k_black).fill(x0, y1, x1, y1, k_black);
  picture.fill(x0, y0, x0, y1, k_black).fill(x1, y0, x1, y1, k_black);
  picture.fill(x0, y0 - 18, x0 + 11, y0 - 9, k_black);
}

TEST(FigurePanels, GridsInReadingOrderWithTheirNames) {
  struct Row {
    const char* name;
    int columns;
    int rows;
  };
  const Row rows[] = {{"one chart", 1, 1}, {"1 x 2", 2, 1}, {"2 x 2", 2, 2}, {"2 x 3", 3, 2}};
  constexpr int k_cell = 200;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture(row.columns * k_cell, row.rows * k_cell);
    for (int r = 0; r < row.rows; ++r)
      for (int c = 0; c < row.columns; ++c)
        framed_plot(picture, c * k_cell + 30, r * k_cell + 40, c * k_cell + 180, r * k_cell + 180);
    const std::vector<Figure_panel> panels = find_figure_panels(picture.view());
    const std::size_t cells = static_cast<std::size_t>(row.columns * row.rows);
    ASSERT_EQ(panels.size(), cells == 1 ? 0 : cells);
    for (std::size_t k = 0; k < panels.size(); ++k) {
      SCOPED_TRACE(k);
      const int x0 = static_cast<int>(k % row.columns) * k_cell + 30;
      const int y0 = static_cast<int>(k / row.columns) * k_cell + 40;
      EXPECT_EQ(panels[k].plot_area.x0, x0);
      EXPECT_EQ(panels[k].plot_area.y0, y0);
      ASSERT_TRUE(panels[k].label.has_value());
      EXPECT_EQ(panels[k].label->x0, x0);
      EXPECT_EQ(panels[k].label->y1, y0 - 9);
      EXPECT_LE(panels[k].box.y0, y0 - 18);
    }
  }
}

TEST(FigurePanels, AWideTitleIsNoName) {
  Picture picture(400, 200);
  for (const int x : {30, 230}) {
    framed_plot(picture, x, 40, x + 150, 180);
    picture.fill(x, 22, x + 11, 31, {255, 255, 255}).fill(x, 22, x + 120, 31, k_black);
  }
  const std::vector<Figure_panel> panels = find_figure_panels(picture.view());
  ASSERT_EQ(panels.size(), 2u);
  for (const Figure_panel& panel : panels) EXPECT_FALSE(panel.label.has_value());
}

TEST(FigurePanels, TinyAndEmptyImagesHoldNone) {
  for (const int side : {1, 2, 7}) {
    SCOPED_TRACE(side);
    const Picture picture(side, side);
    EXPECT_TRUE(find_figure_panels(picture.view()).empty());
  }
}

}  // namespace
}  // namespace plotsift::chart
