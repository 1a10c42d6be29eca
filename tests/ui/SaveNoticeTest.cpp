// The main window tells the player when the start could not use the save
// file: once, at its first showing, in the start language, saying whether the
// game went on from the backup or began afresh; a good save says nothing.

#include "UiFixture.h"

#include "data/DataInit.h"
#include "ui/windows/MainWin.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The parent folder is created first because SetUp has removed the whole test folder, and
// copy_file does not make missing folders. An older file at the target is overwritten.
void copyFixture(const fs::path& to)
{
	fs::create_directories(to.parent_path());
	fs::copy_file(fs::path(AGENCY_FIXTURES_DIR) / "save" / "fresh-game.bin", to, fs::copy_options::overwrite_existing);
}

// The temporary stream is closed at the end of its statement, so the bytes are on disk before
// Start reads the folder.
void garbage(const fs::path& to)
{
	fs::create_directories(to.parent_path());
	std::ofstream(to, std::ios::binary) << "not a save at all";
}

class SaveNoticeTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		folder = fs::temp_directory_path() / ("agency-save-notice-" + std::to_string(::getpid()));
		fs::remove_all(folder);
	}
	void TearDown() override
	{
		// The start's own save may still be writing into the folder.
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		GameBoot::Reset();
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	void Start(const std::string& language = "ch")
	{
		BootSettings boot;
		boot.init.defaultLanguage = language;
		boot.dataFolder = data();
		boot.contentRoot = fs::path(AGENCY_SOURCE_DIR) / "content";
		DataInit::tablesFolder = fs::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		GameBoot::Start(engine, boot);
		for (int i = 0; i < 30; ++i)
			engine.step(0.02);
		ui = UIManager::Instance();
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
		ASSERT_TRUE(ui->IsShowing("MainWin"));
	}
	fs::path data() const { return folder / "data"; }
	// The main window's floating tip: its text and its wave.
	toolkit::Component* TipTitle() { return Part(ui->GetWindow("MainWin"), "Label_waveTips/title"); }
	toolkit::Transition* TipWave() { return Part(ui->GetWindow("MainWin"), "Label_waveTips")->transition("wave"); }

	fs::path folder;
};

} // namespace

struct NoticeCase {
	const char* name;
	const char* language;
	bool backup;
	// Only the beginning of the notice; the path of the damaged file is checked apart from it.
	std::string said;
};

class SaveNoticeCases : public SaveNoticeTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(SaveNoticeCases, TheMainWindowSaysOnceThatTheSaveWasDamagedAndWhatTheGameDid)
{
	const NoticeCase& c = GetParam();
	garbage(data() / "save.bytes");
	if (c.backup)
		copyFixture(data() / "save.bytes.bak");
	Start(c.language);
	const std::string& shown = TipTitle()->text();
	EXPECT_EQ(shown.rfind(c.said, 0), 0u) << shown;
	EXPECT_NE(shown.find((data() / "save.bytes.bad-1").string()), std::string::npos) << shown;
	EXPECT_TRUE(TipWave()->playing());

	// Only the first showing tells it.
	for (int i = 0; i < 300 && TipWave()->playing(); ++i)
		engine.step(0.02);
	TipTitle()->setText("");
	ui->CloseWind("MainWin");
	engine.step(0.5);
	ui->ShowWind("MainWin");
	engine.step(0.5);
	EXPECT_EQ(TipTitle()->text(), "");
}

// The last argument turns the name field into the test's suffix, such as
// Starts/SaveNoticeCases.<test>/Backup; names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Starts, SaveNoticeCases,
	::testing::Values(NoticeCase{"Fresh", "ch", false, "存档损坏，游戏重新开始。"},
		NoticeCase{"Backup", "ch", true, "存档损坏，已从备份恢复。"},
		NoticeCase{"English", "en", true, "The save file was damaged; the game went on from its backup."}),
	[](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(SaveNoticeTest, AGoodSaveShowsNoNotice)
{
	copyFixture(data() / "save.bytes");
	Start();
	EXPECT_EQ(TipTitle()->text(), "");
	EXPECT_FALSE(TipWave()->playing());
}
