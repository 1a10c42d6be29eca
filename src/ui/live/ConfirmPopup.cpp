/*
 * Runs one yes-or-no question at a time: Bind finds the popup's parts, Ask stores both answers and
 * shows it, and Confirm or Cancel closes it before running the chosen answer.
 */
#include "ui/live/ConfirmPopup.h"

#include "ui/framework/WindowParts.h"

void ConfirmPopup::Bind(toolkit::Component* popup, WindowParts& parts)
{
	root = popup;
	page = parts.NeedController(popup, "page");
	title = parts.Need(popup, "title");
	text = parts.Need(popup, "text");
	confirm = parts.Need(popup, "Btn_confirm");
	cancel = parts.Need(popup, "Btn_cancel");
	if (confirm)
		confirm->onClick.add([this](toolkit::Event&) { Confirm(); });
	if (cancel)
		cancel->onClick.add([this](toolkit::Event&) { Cancel(); });
}

void ConfirmPopup::Ask(const std::string& titleText, const std::string& question, std::function<void()> yes,
	std::function<void()> no)
{
	// Without a popup nothing is stored, so no question can be open unseen.
	if (!root)
		return;
	onYes = std::move(yes);
	onNo = std::move(no);
	asking = true;
	if (page)
		page->setSelectedIndex(kConfirmPage);
	if (title)
		title->setText(titleText);
	if (text)
		text->setText(question);
	root->setVisible(true);
}

void ConfirmPopup::Confirm()
{
	if (!asking)
		return;
	// Taken before the popup closes: the answer may ask the next question.
	std::function<void()> yes = std::move(onYes);
	Close();
	if (yes)
		yes();
}

void ConfirmPopup::Cancel()
{
	if (!asking)
		return;
	// Moved out first because Close empties both answers.
	std::function<void()> no = std::move(onNo);
	Close();
	if (no)
		no();
}

void ConfirmPopup::Close()
{
	// With no question open the popup is left alone, since another page may be using it.
	if (!asking)
		return;
	asking = false;
	onYes = {};
	onNo = {};
	if (root)
		root->setVisible(false);
}
