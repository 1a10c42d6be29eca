/*
 * Builds one hidden picture in the middle of the canvas and the scene objects that animate it. The
 * constructor makes the picture first and then calls BuildScene, which hands it to the frame
 * animation. Play switches the scene object on before it starts the watch, and update copies that
 * object's state to the picture, so the picture goes when the object is switched off.
 */
#include "ui/windows/ShopCanvas.h"

#include "ui/framework/AniEndEvent.h"
#include "ui/framework/DGTAni.h"
#include "ui/windows/ShopRecruitAni.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

ShopCanvas::ShopCanvas()
{
	setName("ShopCanvas");
	setTouchable(false);
	float height = HeightFor(0, 0);
	if (platform::Engine* engine = platform::Engine::current())
		height = HeightFor(engine->screenWidth(), engine->screenHeight());
	setSize(kWidth, height);
	auto loader = std::make_unique<toolkit::Loader>();
	loader->setName("bgAni");
	loader->setFill(toolkit::Loader::Fill::Scale);
	loader->setSize(kPictureSize, kPictureSize);
	loader->setPosition((kWidth - kPictureSize) / 2, (height - kPictureSize) / 2);
	loader->setVisible(false);
	loader->setTouchable(false);
	picture = add(std::move(loader));
	BuildScene();
}

std::vector<std::string> ShopCanvas::Frames()
{
	std::vector<std::string> frames;
	for (int i = 1; i <= kFrames; ++i)
		frames.push_back("ui://05_Shop/recruitAni_" + std::to_string(i));
	return frames;
}

float ShopCanvas::HeightFor(float screenWidth, float screenHeight)
{
	// Without a usable screen size the division makes no sense, hence the fixed height; a 1080 by
	// 2160 screen gives 640 * 2160 / 1080 = 1280.
	if (screenWidth <= 0 || screenHeight <= 0)
		return 1136;
	return kWidth * screenHeight / screenWidth;
}

void ShopCanvas::BuildScene()
{
	platform::Engine* engine = platform::Engine::current();
	if (!engine)
		return;
	platform::SceneObject* host = engine->find("ShopCanvas");
	// The host is looked up by name first, so a later canvas hangs its objects under the one
	// already there.
	if (!host) {
		host = engine->create("ShopCanvas");
		host->setPersistent(true);
	}
	bgAni = engine->create("bgAni", host);
	bgAni->setActive(false);
	platform::SceneObject* frames = engine->create("recruitAni", bgAni);
	auto* ani = frames->add<DGTAni>();
	ani->spriteList = Frames();
	ani->spriteInterval = kFramesPerSecond;
	ani->loop = 1;
	ani->image = picture;
	auto* end = frames->add<AniEndEvent>();
	watch = frames->add<ShopRecruitAni>();
	watch->Bind(ani, end);
}

bool ShopCanvas::Play()
{
	if (!bgAni || !watch)
		return false;
	// A replay starts from the first picture, not from where the last pass stood.
	picture->setUrl(Frames().front());
	bgAni->setActive(true);
	watch->Play();
	picture->setVisible(true);
	return true;
}

void ShopCanvas::Stop()
{
	// The watch stops first, so switching the object off does not count as a finished pass.
	if (watch)
		watch->Stop();
	if (bgAni)
		bgAni->setActive(false);
	picture->setVisible(false);
}

bool ShopCanvas::Playing() const
{
	return bgAni && bgAni->activeSelf();
}

void ShopCanvas::update(float dt)
{
	Component::update(dt);
	picture->setVisible(Playing());
}

bool ShopCanvas::hitsSelf(toolkit::Vec2) const
{
	return false;
}
