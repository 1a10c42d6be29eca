// A screen taller than the design's 640 x 1136 (a tall phone, a window stretched upwards): the
// full-screen windows take the whole height, the bars keep to the edges and the office and the
// live room have the extra room.

#include "GameFixture.h"

#include "ui/framework/PanelManager.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIStage.h"

#include "toolkit/Root.h"

TEST_F(GameFixture, ATallScreenGivesTheWindowsItsHeightAndKeepsTheBarsAtTheEdges)
{
	ASSERT_NO_FATAL_FAILURE(Launch("tallscreen", false));
	engine.setScreenSize(640, 1440);
	Frames(2);
	toolkit::Root& root = UIStage::Existing()->root();
	EXPECT_FLOAT_EQ(root.height(), 1440);
	for (const char* panel : {"MainPanel", "BattlePanel"}) {
		SCOPED_TRACE(panel);
		if (PanelManager::Instance()->CurrentPanel() != panel) {
			ASSERT_TRUE(PanelManager::Instance()->GoToPanel(panel));
		}
		Frames(30);
		UIBase* win = ui->GetWindow(std::string(panel) == "MainPanel" ? "MainWin" : "BattleWin");
		ASSERT_NE(win, nullptr);
		toolkit::Component* pane = win->contentPane();
		EXPECT_FLOAT_EQ(pane->height(), 1440);
		// The system bar sits on the bottom edge, the top bar on the top one.
		toolkit::Component* bar = pane->find("Lable_system");
		ASSERT_NE(bar, nullptr);
		EXPECT_FLOAT_EQ(bar->y() + bar->height(), 1440 - (1136 - (1012 + bar->height())));
		toolkit::Component* top = pane->find("Lable_topInfo");
		ASSERT_NE(top, nullptr);
		EXPECT_FLOAT_EQ(top->y(), 0);
	}
	// Back to the design screen, everything is where it was.
	engine.setScreenSize(640, 1136);
	Frames(2);
	EXPECT_FLOAT_EQ(ui->GetWindow("BattleWin")->contentPane()->height(), 1136);
}
