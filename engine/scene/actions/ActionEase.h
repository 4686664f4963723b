/*
 * Declares wrappers that drive one inner interval action along a curve. Progress arrives at
 * update(), goes through the virtual ease() and continues to the inner action. Two intermediate
 * classes add a rate or a period, and macros stamp out the concrete curves that differ only in
 * name. Construction leaves the inner pointer null, so initWithAction has to run before an easing
 * is started, which the create functions see to.
 */
#pragma once
// Easings wrap an interval action and reshape its progress. They last as long as the
// action they wrap and complete with it.

#include "engine/scene/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  // Adds no reference for the caller; null until initWithAction has run.
  ActionInterval* getInnerAction() const { return _inner; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // The eased progress for t.
  virtual float ease(float t) const = 0;

  // Wraps the action (retained); its duration becomes this one's.
  bool initWithAction(ActionInterval* action);

 protected:
  ActionEase() = default;
  ~ActionEase() override;

  ActionInterval* _inner = nullptr;  // retained
};

// An easing with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
 public:
  float getRate() const { return _rate; }
  // Takes effect at the next update, even in the middle of a run, because ease() reads the field
  // each time.
  void setRate(float rate) { _rate = rate; }
  // Declaring this overload hides the one-argument initWithAction of the base, so an ordinary call
  // on a rate easing has to name a rate.
  bool initWithAction(ActionInterval* action, float rate);

 protected:
  float _rate = 1.0f;
};

// clone() returns the class itself, but reverse() only promises the common base, since the
// counterpart is often a different class.
#define ENGINE_DECLARE_EASE(Name)                \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    Name* clone() const override;                \
    ActionEase* reverse() const override;        \
    float ease(float t) const override;          \
  };

#define ENGINE_DECLARE_RATE_EASE(Name)                       \
  class Name : public EaseRateAction {                       \
   public:                                                   \
    static Name* create(ActionInterval* action, float rate); \
    Name* clone() const override;                            \
    EaseRateAction* reverse() const override;                \
    float ease(float t) const override;                      \
  };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_RATE_EASE

// Elastic easings take a period (0.3 by default): shorter periods swing faster.
class EaseElastic : public ActionEase {
 public:
  float getPeriod() const { return _period; }
  // Changes the curve from the next update on; the duration does not depend on the period.
  void setPeriod(float period) { _period = period; }
  bool initWithAction(ActionInterval* action, float period);

 protected:
  float _period = 0.3f;
};

class EaseElasticIn : public EaseElastic {
 public:
  static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
  EaseElasticIn* clone() const override;
  EaseElastic* reverse() const override;
  float ease(float t) const override;
};

class EaseElasticOut : public EaseElastic {
 public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticOut* clone() const override;
  EaseElastic* reverse() const override;
  float ease(float t) const override;
};

class EaseElasticInOut : public EaseElastic {
 public:
  static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticInOut* clone() const override;
  // Can promise its own class, unlike the In and Out versions, because this easing is its own
  // counterpart.
  EaseElasticInOut* reverse() const override;
  float ease(float t) const override;
};

}  // namespace engine
