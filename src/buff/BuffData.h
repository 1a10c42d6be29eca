#pragma once

// A running buff: a copy of its definition's rules, its clock, its layers and the call-backs
// its effect set. The container that carries it ticks it each fixed step, closes it once when
// it ends and then drops it.
//
// Closing is guarded: OnFinsh runs once however many ways an instance is ended (by time, by
// RemoveBuff, by a reset), because every effect's OnFinsh undoes what it applied and a second
// run would undo it twice.

#include "buff/BuffBase.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BuffData : public std::enable_shared_from_this<BuffData> {
public:
	using Action = std::function<void()>;
	using LayerAction = std::function<void(BuffData&)>;

	BuffData();
	BuffData(float persistentTime, Action onCallBack);

	// Instances from a definition; the caller sets OnStart and OnFinsh.
	static std::shared_ptr<BuffData> Create(const BuffBase& buffBase, Action onCallBack);
	static std::shared_ptr<BuffData> Create(const BuffBase& buffBase, Action onCallBack, LayerAction addLayerAcion,
		LayerAction subLayerAction);
	static std::shared_ptr<BuffData> Create(const BuffBase& buffBase, Action onCallBack, Action overlayRe);
	static std::shared_ptr<BuffData> Create(const BuffBase& buffBase, Action onCallBack, LayerAction addLayerAcion,
		LayerAction subLayerAction, Action overlayRe);

	// The pool of spent plain instances.
	static std::shared_ptr<BuffData> Create();
	static std::shared_ptr<BuffData> Pop();
	static void Push(std::shared_ptr<BuffData> data);
	static std::size_t PoolCount();
	void Clear();

	void StartBuff();
	void OnTick(float delayTime);
	void CallBack();

	void RestTime();
	void RestLayer(int32_t value);
	void ChangePersistentTime(float time);
	void AddLayer();
	void SubLayer();
	void RestOverlay();
	void BuffEnd();
	// Runs OnFinsh the first time only, and marks the instance finished.
	void CloseBuff();

	int32_t GetLimit() const { return _Limit; }
	float GetPersistentTime() const { return PersistentTime; }
	float GetCurTime() const { return _CurTime; }
	float GetCurCallFrequency() const { return _curCallFrequency; }
	bool IsFinsh() const { return _isFinsh; }
	bool IsClosed() const { return closed; }

public:
	static int32_t buffIndex;

	int32_t buffDataID = 0;
	int32_t BuffID = 0;
	::BuffType BuffType = ::BuffType::none;
	::BuffOverlap BuffOverlap = ::BuffOverlap::StackedLayer;
	BuffCalculateType BuffCalculate = BuffCalculateType::Loop;
	::BuffShutDownType BuffShutDownType = ::BuffShutDownType::All;
	int32_t MaxLimit = 0;
	int32_t _Limit = 1;
	float PersistentTime = 0;
	float _CurTime = 0;
	std::any Data;
	float CallFrequency = 1;
	int32_t layer = 0;
	float _curCallFrequency = 0;
	int32_t index = 0;

	std::function<void(const std::any&)> OnCallBackParam;
	std::function<void(const std::any&, int32_t)> OnCallBackParamIndex;
	Action OnCallBack;
	std::function<void(int32_t)> OnCallBackIndex;
	Action OnOverlayRe;
	LayerAction OnChagneTime;
	LayerAction OnAddLayer;
	LayerAction OnSubLayer;
	Action OnStart;
	Action OnFinsh;

private:
	static std::vector<std::shared_ptr<BuffData>>& poolCache();

	bool _isFinsh = false;
	bool closed = false;
};
