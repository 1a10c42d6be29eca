#include "ui/windows/ShopRecruitAni.h"

#include "ui/framework/AniEndEvent.h"
#include "ui/framework/DGTAni.h"

void ShopRecruitAni::Bind(DGTAni* animation, AniEndEvent* end)
{
	ani = animation;
	endEvent = end;
}

void ShopRecruitAni::Play()
{
	if (!ani)
		return;
	ani->Restart();
	watching = true;
}

void ShopRecruitAni::Stop()
{
	watching = false;
}

// The frame animation runs first on this object, so the frame its last step ends in is the
// frame the end is announced in.
void ShopRecruitAni::onFrame()
{
	if (!watching || !ani || ani->Playing())
		return;
	watching = false;
	if (endEvent)
		endEvent->OnAniEnd();
}
