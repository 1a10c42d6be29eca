/*
 * Runs a buff's clock, layers and call-backs, and keeps a pool of spent instances. The Create
 * overloads that take a definition copy its rules into a new instance; OnTick then fires CallBack
 * on its interval and at expiry, and raises the finished flag. That flag only signals the end: the
 * effect is undone when CloseBuff runs OnFinsh.
 */
#include "buff/BuffData.h"

#include <algorithm>
#include <utility>

int32_t BuffData::buffIndex = 0;

BuffData::BuffData() : buffDataID(buffIndex++) {}

BuffData::BuffData(float persistentTime, Action onCallBack)
	: buffDataID(buffIndex++), PersistentTime(persistentTime), OnCallBack(std::move(onCallBack))
{
}

std::shared_ptr<BuffData> BuffData::Create(const BuffBase& buffBase, Action onCallBack)
{
	return Create(buffBase, std::move(onCallBack), {}, {}, {});
}

std::shared_ptr<BuffData> BuffData::Create(const BuffBase& buffBase, Action onCallBack, LayerAction addLayerAcion,
	LayerAction subLayerAction)
{
	return Create(buffBase, std::move(onCallBack), std::move(addLayerAcion), std::move(subLayerAction), {});
}

std::shared_ptr<BuffData> BuffData::Create(const BuffBase& buffBase, Action onCallBack, Action overlayRe)
{
	return Create(buffBase, std::move(onCallBack), {}, {}, std::move(overlayRe));
}

std::shared_ptr<BuffData> BuffData::Create(const BuffBase& buffBase, Action onCallBack, LayerAction addLayerAcion,
	LayerAction subLayerAction, Action overlayRe)
{
	auto data = std::make_shared<BuffData>();
	data->BuffCalculate = buffBase.BuffCalculate;
	data->BuffID = buffBase.BuffID;
	data->layer = buffBase.layer;
	data->CallFrequency = buffBase.CallFrequency;
	data->PersistentTime = buffBase.Time;
	data->BuffOverlap = buffBase.BuffOverlap;
	data->BuffShutDownType = buffBase.BuffShutDownType;
	data->BuffType = buffBase.BuffType;
	data->MaxLimit = buffBase.MaxLimit;
	data->OnCallBack = std::move(onCallBack);
	data->OnAddLayer = std::move(addLayerAcion);
	data->OnSubLayer = std::move(subLayerAction);
	data->OnOverlayRe = std::move(overlayRe);
	data->_Limit = 1;
	return data;
}

std::vector<std::shared_ptr<BuffData>>& BuffData::poolCache()
{
	static std::vector<std::shared_ptr<BuffData>> cache;
	return cache;
}

std::shared_ptr<BuffData> BuffData::Create()
{
	return Pop();
}

std::shared_ptr<BuffData> BuffData::Pop()
{
	auto& cache = poolCache();
	if (cache.empty())
		return std::make_shared<BuffData>();
	auto data = std::move(cache.back());
	cache.pop_back();
	return data;
}

void BuffData::Push(std::shared_ptr<BuffData> data)
{
	// The search keeps an instance from entering twice, which would hand it to two users.
	if (data && std::find(poolCache().begin(), poolCache().end(), data) == poolCache().end())
		poolCache().push_back(std::move(data));
}

std::size_t BuffData::PoolCount()
{
	return poolCache().size();
}

// OnFinsh is dropped here, not run, so an effect that must be undone has to be closed first.
void BuffData::Clear()
{
	_Limit = 0;
	CallFrequency = 0;
	PersistentTime = 0;
	_CurTime = 0;
	_curCallFrequency = 0;
	index = 0;
	BuffID = -1;
	_isFinsh = false;
	closed = false;
	Data.reset();
	OnCallBack = {};
	OnCallBackParam = {};
	OnAddLayer = {};
	OnSubLayer = {};
	OnStart = {};
	OnFinsh = {};
	OnCallBackIndex = {};
	OnCallBackParamIndex = {};
	OnOverlayRe = {};
	OnChagneTime = {};
	// Only an instance owned by a shared pointer can be handed out again.
	if (auto self = weak_from_this().lock())
		Push(std::move(self));
}

void BuffData::StartBuff()
{
	_isFinsh = false;
	if (OnStart)
		OnStart();
}

void BuffData::OnTick(float delayTime)
{
	// A time of exactly -1 skips expiry, so the buff runs until it is ended from outside.
	if (PersistentTime != -1.0f) {
		_CurTime += delayTime;
		if (_CurTime >= PersistentTime) {
			// Expiry fires the call-back even when its interval is not due, and returns before the
			// interval check, so one tick never fires it twice.
			CallBack();
			// Here expiry costs one layer and restarts both clocks: three layers of 5 s last about
			// 15 s.
			if (BuffShutDownType == ::BuffShutDownType::Layer) {
				SubLayer();
				if (_Limit > 0) {
					_curCallFrequency = 0;
					_CurTime = 0;
					return;
				}
			}
			_isFinsh = true;
			return;
		}
	}
	// An interval of zero or less calls back on every tick that does not expire.
	if (CallFrequency > 0) {
		_curCallFrequency += delayTime;
		if (_curCallFrequency < CallFrequency)
			return;
		_curCallFrequency = 0;
	}
	CallBack();
}

void BuffData::CallBack()
{
	index += 1;
	// For Once, the first call makes index 1 and runs; later ones stop here, with index held at 2.
	if (index >= 2 && BuffCalculate == BuffCalculateType::Once) {
		index = 2;
		return;
	}
	if (OnCallBack)
		OnCallBack();
	if (OnCallBackIndex)
		OnCallBackIndex(index);
	if (OnCallBackParam)
		OnCallBackParam(Data);
	if (OnCallBackParamIndex)
		OnCallBackParamIndex(Data, index);
}

void BuffData::RestTime()
{
	_CurTime = 0;
}

void BuffData::RestLayer(int32_t value)
{
	layer = value;
}

void BuffData::ChangePersistentTime(float time)
{
	PersistentTime = std::min(time, static_cast<float>(MaxLimit));
	if (OnChagneTime)
		OnChagneTime(*this);
}

void BuffData::AddLayer()
{
	_CurTime = 0;
	_Limit += 1;
	// At the cap the time is still refreshed, but OnAddLayer is skipped, so the effect is not
	// applied again.
	if (_Limit > MaxLimit) {
		_Limit = MaxLimit;
		return;
	}
	if (OnAddLayer)
		OnAddLayer(*this);
}

void BuffData::SubLayer()
{
	_Limit -= 1;
	if (OnSubLayer)
		OnSubLayer(*this);
}

void BuffData::RestOverlay()
{
	_CurTime = 0;
	_Limit += 1;
	if (OnAddLayer)
		OnAddLayer(*this);
	// With MaxLimit 3 and one layer to start, the second overlay fires OnOverlayRe; counting then
	// restarts from 0.
	if (_Limit >= MaxLimit) {
		if (OnOverlayRe)
			OnOverlayRe();
		_Limit = 0;
	}
}

void BuffData::BuffEnd()
{
	_isFinsh = true;
}

void BuffData::CloseBuff()
{
	_isFinsh = true;
	if (closed)
		return;
	// Set before OnFinsh runs, so a close made from inside it returns early.
	closed = true;
	if (OnFinsh)
		OnFinsh();
}
