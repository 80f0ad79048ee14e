// A designer curve: keys with a value and in/out slopes, evaluated as cubic Hermite segments
// between them and held flat before the first key and after the last.
#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    /// Keys in increasing time; unsorted keys are sorted.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    /// The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    /// 0 without keys. Allocates nothing.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
