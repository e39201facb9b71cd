/*
 * Implements the rotation and matrix arithmetic behind the game's transforms. Euler angles become
 * unit quaternions, Mat4::trs turns a quaternion into matrix columns, and euler_from_quat goes
 * back to degrees. Products of both kinds apply the right-hand operand first.
 */
#include "platform/core/math.hpp"

#include <numbers>

namespace tapland {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The axis must have unit length. A quaternion stores half the angle: 90 degrees about z gives (0,
// 0, 0.707, 0.707).
Quat axis_angle(float ax, float ay, float az, float deg) {
    const float h = deg * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
}  // namespace

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(const Vec3& v) const {
    const Quat p{v.x, v.y, v.z, 0};
    // inverse only negates x, y and z, which is a true inverse only for a unit quaternion.
    const Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Quat quat_from_euler(const Vec3& e) {
    // z is applied first, then x, then y: q = qy * qx * qz.
    return axis_angle(0, 1, 0, e.y) * axis_angle(1, 0, 0, e.x) * axis_angle(0, 0, 1, e.z);
}

float wrap_degrees(float deg) {
    // fmod keeps the sign of deg, so -90 stays -90 here and becomes 270 on the next line, while
    // 725 gives 5.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative value can round to exactly 360, which is outside the range.
    if (r >= 360.0f) r -= 360.0f;
    // Values a rounding step below 360 read as 0, so that -1e-6 does not print as 360.
    if (360.0f - r < 1e-4f) r = 0.0f;
    return r;
}

Vec3 euler_from_quat(const Quat& q) {
    // Rotation matrix of q, then decompose R = Ry * Rx * Rz.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m12 = 2 * (yz - wx);  // row 1, column 2
    float sx = -m12;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    const float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 the cosine of x approaches zero, and with it both arguments of each atan2
    // below, so y and z can no longer be told apart.
    if (std::fabs(sx) < 0.9999f) {
        const float m02 = 2 * (xz + wy);
        const float m22 = 1 - 2 * (xx + yy);
        const float m10 = 2 * (xy + wz);
        const float m11 = 1 - 2 * (xx + zz);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn into y.
        const float m20 = 2 * (xz - wy);
        const float m00 = 1 - 2 * (yy + zz);
        // Only the combined turn survives here: x = 90, y = 30, z = 10 comes back as y = 20, z =
        // 0.
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {wrap_degrees(x * kRadToDeg), wrap_degrees(y * kRadToDeg), wrap_degrees(z * kRadToDeg)};
}

// Each column is a rotated, scaled axis, so a point is scaled first, then rotated, then moved by
// t.
Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 out;
    const Vec3 cx = r.rotate({1, 0, 0}) * s.x;
    const Vec3 cy = r.rotate({0, 1, 0}) * s.y;
    const Vec3 cz = r.rotate({0, 0, 1}) * s.z;
    out.m[0] = {cx.x, cx.y, cx.z, 0};
    out.m[1] = {cy.x, cy.y, cy.z, 0};
    out.m[2] = {cz.x, cz.y, cz.z, 0};
    out.m[3] = {t.x, t.y, t.z, 1};
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][r] * o.m[c][k];
            out.m[c][r] = v;
        }
    return out;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vec3 Mat4::transform_vector(const Vec3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

}  // namespace tapland
