/*
 * Smooths a 2D value with Vector3's spring at z = 0; a local Vector3 carries the velocity, since
 * Vector3& cannot bind to currentVelocity.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 velocity = currentVelocity;
    Vector2 result = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = velocity;
    return result;
}

}  // namespace engine
