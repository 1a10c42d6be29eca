// The settings window's pages for the save, on the real window tree: the backups listed with
// their time and progress and one restored after the question (the file put in place, the
// current one kept, nothing saved over it, the run ended at the player's answer); the save
// copied to the clipboard as text, and pasted back only when the text and the save it holds
// pass every check of a load; every bad paste says why and replaces nothing.

#include "SettingWinFixture.h"

#include "save/SaveCenter.h"
#include "save/SaveText.h"

#include "platform/Engine.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> Contents(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SettingSaveTest : public SettingWinFixture {
protected:
	void SetUp() override
	{
		SettingWinFixture::SetUp();
		center = SaveCenter::Existing();
		ASSERT_TRUE(center);
		// A new game's folder holds no file until the first save.
		fs::create_directories(center->File().path().parent_path());
		items = GameManager::Existing()->itemMgr();
	}
	// Writes the game's state now and keeps it as the backup of the hour `hoursAgo` back.
	std::vector<uint8_t> SaveAndKeep(std::chrono::hours hoursAgo)
	{
		win->SaveNow(*center);
		std::string error;
		EXPECT_TRUE(center->Backups().Keep(center->File().path(), SaveBackups::Clock::now() - hoursAgo, error)) << error;
		return Contents(center->File().path());
	}
	std::string Text(toolkit::Component* c) { return c ? c->text() : std::string("(none)"); }

	SaveCenter* center = nullptr;
};

} // namespace

TEST_F(SettingSaveTest, ABackupIsListedWithItsProgressAndRestoredAfterTheQuestion)
{
	SetBalance(1, 1000);
	std::vector<uint8_t> older = SaveAndKeep(30h);
	SetBalance(1, 250000);
	SaveAndKeep(0h);

	Tap(Part(win, "Btn_backups"));
	ASSERT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageBackups);
	ASSERT_GE(Part<toolkit::List>(win, "BackupWin/List_backup")->numItems(), 2);
	EXPECT_FALSE(Part(win, "BackupWin/emptyText")->visible());
	// Newest first; the older one holds its own figures.
	int olderAt = -1;
	for (int i = 0; i < Part<toolkit::List>(win, "BackupWin/List_backup")->numItems(); ++i)
		if (Contents(win->ListedBackups()[static_cast<std::size_t>(i)].path) == older)
			olderAt = i;
	ASSERT_GT(olderAt, 0);
	Part<toolkit::List>(win, "BackupWin/List_backup")->scrollToView(olderAt);
	Frames(2);
	toolkit::Component* cell = Part<toolkit::List>(win, "BackupWin/List_backup")->itemAt(olderAt);
	ASSERT_TRUE(cell);
	EXPECT_NE(Text(cell->child("progress")).find("1000"), std::string::npos) << Text(cell->child("progress"));
	EXPECT_NE(Text(cell->child("progress")).find("Lv."), std::string::npos);
	EXPECT_NE(Text(Part<toolkit::List>(win, "BackupWin/List_backup")->itemAt(0)->child("progress")).find("250"), std::string::npos);

	// Asked first; cancelling changes nothing.
	Tap(cell->child("Btn_restore"));
	ASSERT_EQ(PartController(win, "BackupWin", "confirm")->selectedIndex(), 1);
	Tap(Part(win, "BackupWin/Label_restoreConfirm/Btn_cancel"));
	EXPECT_EQ(PartController(win, "BackupWin", "confirm")->selectedIndex(), 0);
	std::vector<uint8_t> current = Contents(center->File().path());
	ASSERT_NE(current, older);

	Tap(cell->child("Btn_restore"));
	Tap(Part(win, "BackupWin/Label_restoreConfirm/Btn_confirm"));
	EXPECT_EQ(PartController(win, "BackupWin/Label_restoreConfirm", "step")->selectedIndex(), 1);
	EXPECT_EQ(Contents(center->File().path()), older);
	bool kept = false;
	for (const SaveBackups::Entry& entry : center->Backups().List())
		kept = kept || (entry.kind == SaveBackups::Kind::Kept && Contents(entry.path) == current);
	EXPECT_TRUE(kept) << "the progress before the restore is one more backup";
	// The game in memory never writes over the restored file.
	SetBalance(1, 7);
	center->SaveGame();
	center->WaitForWriter(10);
	EXPECT_EQ(Contents(center->File().path()), older);
	Tap(Part(win, "BackupWin/Label_restoreConfirm/Btn_done"));
	EXPECT_TRUE(engine.hasQuit());
	EXPECT_EQ(Contents(center->File().path()), older) << "nor does the quit";
}

TEST_F(SettingSaveTest, TheSaveGoesToTheClipboardAndOnlyASoundSaveComesBack)
{
	Tap(Part(win, "Btn_saveText"));
	ASSERT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageSaveText);
	SetBalance(1, 4321);
	Tap(Part(win, "SaveTextWin/Btn_export"));
	std::optional<std::string> copied = engine.clipboard().text();
	ASSERT_TRUE(copied);
	std::string error;
	auto exported = SaveText::Import(*copied, error);
	ASSERT_TRUE(exported) << error;
	EXPECT_EQ(*exported, Contents(center->File().path())) << "the state of the moment, written and copied";
	EXPECT_NE(Text(Part(win, "SaveTextWin/status")).find("4321"), std::string::npos) << Text(Part(win, "SaveTextWin/status"));

	const std::vector<uint8_t> before = Contents(center->File().path());
	auto fixture = [](const char* name) { return Contents(fs::path(AGENCY_SOURCE_DIR) / "tests/fixtures/save" / name); };
	std::string good = SaveText::Export(fixture("mid-game.bin"));
	struct Case {
		const char* name;
		std::optional<std::string> text;
		const char* said;
	};
	const Case cases[] = {
		{"an empty clipboard", std::string(), "剪贴板里没有文字"},
		{"another header", "HELLO" + good, "it does not begin with AGENCYSAVE:"},
		{"a bad checksum", good.substr(0, good.size() - 8) + "00000000", "checksum does not match"},
		{"a cut text", good.substr(0, good.size() / 2), "no checksum at its end"},
		{"a sound text of a bad save", SaveText::Export(fixture("hero-level-0.bin")),
			"这不是游戏能读取的存档。\nBagSave: attributeData[1004].level is 0"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		engine.clipboard().setText(*c.text);
		Tap(Part(win, "SaveTextWin/Btn_import"));
		EXPECT_NE(Text(Part(win, "SaveTextWin/status")).find(c.said), std::string::npos) << Text(Part(win, "SaveTextWin/status"));
		EXPECT_EQ(PartController(win, "SaveTextWin", "confirm")->selectedIndex(), 0) << "no question for a bad paste";
		EXPECT_EQ(Contents(center->File().path()), before) << "nothing replaced";
	}

	engine.clipboard().setText("\n" + good + "\n");
	Tap(Part(win, "SaveTextWin/Btn_import"));
	ASSERT_EQ(PartController(win, "SaveTextWin", "confirm")->selectedIndex(), 1);
	EXPECT_NE(Text(Part(win, "SaveTextWin/Label_importConfirm/question")).find("Lv.9"), std::string::npos) << Text(Part(win, "SaveTextWin/Label_importConfirm/question"));
	Tap(Part(win, "SaveTextWin/Label_importConfirm/Btn_confirm"));
	EXPECT_EQ(Contents(center->File().path()), fixture("mid-game.bin"));
	Tap(Part(win, "SaveTextWin/Label_importConfirm/Btn_done"));
	EXPECT_TRUE(engine.hasQuit());
}
