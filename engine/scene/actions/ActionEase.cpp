/*
 * Feeds a reshaped progress value into a wrapped interval action. The base class retains, starts
 * and stops the inner action, and its update() passes t through the virtual ease() before handing
 * it on, so a concrete easing adds little more than a curve. Two macros stamp out the plain and
 * the rate easings, while the elastic ones are written by hand around a period. Creation goes
 * through makeEase, and reversing builds the counterpart curve around a reversed inner action.
 */
#include "engine/scene/actions/ActionEase.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/actions/Tween.h"

namespace engine {

ActionEase::~ActionEase() { safeRelease(_inner); }

bool ActionEase::initWithAction(ActionInterval* action) {
  // A null action is replaced by a delay of zero length, so _inner is set once this has run and
  // start, stop and update need no null check.
  if (!action) {
    ENGINE_LOGE("actions", "easing of a null action");
    action = DelayTime::create(0.0f);
  }
  // This reference is the one the destructor gives back. _inner is overwritten without a release,
  // so an object is initialised once.
  action->retain();
  _inner = action;
  initWithDuration(action->getDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  _inner->stop();
  ActionInterval::stop();
}

// The inner action sees only eased progress: if the curve maps 0.5 to 0.25, it stands at a quarter
// of its way when this action is halfway. Curves that swing can also hand it a smaller value than
// in the frame before.
void ActionEase::update(float t) { _inner->update(ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  _rate = rate;
  return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
  _period = period;
  return ActionEase::initWithAction(action);
}

namespace {

template <class T>
T* makeEase(ActionInterval* action) {
  auto* ease = new T();
  ease->initWithAction(action);
  return autoreleased(ease);
}

// The initWithAction of T decides whether the parameter is kept as a rate or as a period.
template <class T>
T* makeEase(ActionInterval* action, float parameter) {
  auto* ease = new T();
  ease->initWithAction(action, parameter);
  return autoreleased(ease);
}

// Reverses the inner action; an action without a reverse eases a copy of itself.
ActionInterval* reversedInner(const ActionInterval* inner) {
  // A Sequence, for one, gives null here when one of its children has no reverse; the copy then
  // plays forwards under the counterpart curve.
  ActionInterval* back = inner->reverse();
  return back ? back : inner->clone();
}

}  // namespace

// Reverse names the class of the reversed easing. A motion that starts slowly ends slowly when
// played backwards, so In and Out name each other and InOut names itself. Curve is pasted into
// ease(), which is why it can use t and the members.
#define ENGINE_DEFINE_EASE(Name, Reverse, Curve)                                       \
  Name* Name::create(ActionInterval* action) { return makeEase<Name>(action); }        \
  Name* Name::clone() const { return create(_inner->clone()); }                        \
  ActionEase* Name::reverse() const { return Reverse::create(reversedInner(_inner)); } \
  float Name::ease(float t) const { return Curve; }

// The rate is read from the field, so a value set after creation is carried into copies and
// reversals: an EaseIn of rate 2 reverses into an EaseOut of rate 2.
#define ENGINE_DEFINE_RATE_EASE(Name, Reverse, Curve)                                             \
  Name* Name::create(ActionInterval* action, float rate) { return makeEase<Name>(action, rate); } \
  Name* Name::clone() const { return create(_inner->clone(), _rate); }                            \
  EaseRateAction* Name::reverse() const { return Reverse::create(reversedInner(_inner), _rate); } \
  float Name::ease(float t) const { return Curve; }

ENGINE_DEFINE_RATE_EASE(EaseIn, EaseOut, tween::easeIn(t, _rate))
ENGINE_DEFINE_RATE_EASE(EaseOut, EaseIn, tween::easeOut(t, _rate))
ENGINE_DEFINE_RATE_EASE(EaseInOut, EaseInOut, tween::easeInOut(t, _rate))
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, tween::exponentialIn(t))
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, tween::exponentialOut(t))
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, tween::exponentialInOut(t))
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, tween::sineIn(t))
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, tween::sineOut(t))
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, tween::sineInOut(t))
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, tween::backIn(t))
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, tween::backOut(t))
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, tween::backInOut(t))
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, tween::bounceIn(t))
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, tween::bounceOut(t))
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, tween::bounceInOut(t))

#undef ENGINE_DEFINE_EASE
#undef ENGINE_DEFINE_RATE_EASE

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
  return makeEase<EaseElasticIn>(action, period);
}
// Passes the current period; leaving it out would compile and fall back to the default of
// create().
EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }
EaseElastic* EaseElasticIn::reverse() const { return EaseElasticOut::create(reversedInner(_inner), _period); }
float EaseElasticIn::ease(float t) const { return tween::elasticIn(t, _period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  return makeEase<EaseElasticOut>(action, period);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }
EaseElastic* EaseElasticOut::reverse() const { return EaseElasticIn::create(reversedInner(_inner), _period); }
float EaseElasticOut::ease(float t) const { return tween::elasticOut(t, _period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
  return makeEase<EaseElasticInOut>(action, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(_inner->clone(), _period); }
EaseElasticInOut* EaseElasticInOut::reverse() const { return EaseElasticInOut::create(reversedInner(_inner), _period); }
float EaseElasticInOut::ease(float t) const { return tween::elasticInOut(t, _period); }

}  // namespace engine
