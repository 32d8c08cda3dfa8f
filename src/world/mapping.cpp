// Random ranges and range mapping, computed in extended precision and returned as 32-bit floats.
#include "world/mapping.h"

#include <cmath>
#include <utility>

#include "platform/random.h"

float P5RANDOM(float& LOW, float& HIGH) {
  if (LOW > HIGH) std::swap(LOW, HIGH);
  const long double value = static_cast<long double>(platform::rnd()) * (static_cast<long double>(HIGH) - LOW) + LOW;
  const auto result = static_cast<float>(value);
  // Rounding to a float can land on HIGH itself when RND is just below 1; the range stays half-open.
  return result >= HIGH && HIGH > LOW ? std::nextafter(HIGH, LOW) : result;
}

float P5RANDOM(float&& LOW, float&& HIGH) { return P5RANDOM(LOW, HIGH); }

float P5MAP(float VALUE, float START1, float STOP1, float START2, float STOP2) {
  const long double v = VALUE, a = START1, b = STOP1, c = START2, d = STOP2;
  return static_cast<float>((v - a) / (b - a) * (d - c) + c);
}

float MAP(float VALUE, float A, float B, float C, float D) {
  float result = 0;
  if (VALUE == A) result = C;
  if (VALUE == B) result = D;
  return result;
}
