#pragma once
// Small value types for the flat 2D game world: vectors, rotations and 4x4 matrices.
// Angles are in degrees in every public signature; radians stay inside the .cpp.

#include <array>
#include <cmath>

namespace tapland {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    Quat operator*(const Quat& o) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 rotate(const Vec3& v) const;
};

// Euler angles in degrees, applied z first, then x, then y (the game's convention).
Quat quat_from_euler(const Vec3& euler_deg);
// Inverse of quat_from_euler; every angle comes back in [0, 360).
Vec3 euler_from_quat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float wrap_degrees(float deg);

// Column-major 4x4 matrix; m[col][row].
struct Mat4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(const Vec3& p) const;
    Vec3 transform_vector(const Vec3& v) const;
};

}  // namespace tapland
