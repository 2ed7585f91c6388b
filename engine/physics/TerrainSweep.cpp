// A sphere swept against the triangles of a height field in closed form. Character moves on
// open ground make two or three sweeps each; against terrain these replace Bullet's
// conservative advancement (many support and GJK rounds per triangle) with a few dot products.

#include "engine/physics/internal/ShapeQueries.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

/// Ericson's closest point on triangle abc to p.
btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

/// Whether p, on the triangle's plane, lies inside it; barycentric, so a point a hair off the
/// plane still counts, and the rim is shared with the edge tests.
bool insideTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    const float denom = d00 * d11 - d01 * d01;
    if (denom <= 0.0f) return false;
    const float v = (d11 * d20 - d01 * d21) / denom, w = (d00 * d21 - d01 * d20) / denom;
    constexpr float kRim = 1e-5f;
    return v >= -kRim && w >= -kRim && v + w <= 1.0f + kRim;
}

struct SphereSweep {
    btVector3 c0, d;
    float r = 0.0f;
    // best touch so far, in the height field's frame
    float t = 1.0f;
    btVector3 point, normal;
    bool found = false;

    /// Takes a touch at `at` unless a nearer one is known or the sphere only grazes it (the
    /// touch is exact, so only motion along the surface is let through).
    bool consider(float at, const btVector3& contact) {
        if (!(at >= 0.0f) || at > t) return false;
        const btVector3 centre = c0 + d * at;
        btVector3 n = centre - contact;
        const float len = n.length();
        if (len < 1e-9f) return false;
        n /= len;
        if (n.dot(d) >= -1e-4f * d.length()) return false;
        t = at;
        point = contact;
        normal = n;
        found = true;
        return true;
    }

    void triangle(const btVector3& a, const btVector3& b, const btVector3& c) {
        btVector3 n = (b - a).cross(c - a);
        const float area = n.length();
        if (area < 1e-12f) return;
        n /= area;
        // Already touching: a touch at the start when moving into the triangle, else nothing.
        const btVector3 q = closestOnTriangle(c0, a, b, c);
        if ((c0 - q).length2() < r * r) {
            consider(0.0f, q);
            return;
        }
        float dist = n.dot(c0 - a);
        if (dist < 0.0f) {
            n = -n;
            dist = -dist;
        }
        const float nd = n.dot(d);
        if (nd < 0.0f) {
            const float tf = (dist - r) / -nd;
            if (tf <= t) {
                const btVector3 p = c0 + d * tf - n * r;
                // Inside the face: touched before any of its edges.
                if (insideTriangle(p, a, b, c) && consider(tf, p)) return;
            }
        }
        edge(a, b);
        edge(b, c);
        edge(c, a);
        vertex(a);
        vertex(b);
        vertex(c);
    }

    void edge(const btVector3& a, const btVector3& b) {
        const btVector3 e = b - a, m = c0 - a;
        const float ee = e.dot(e), ed = e.dot(d), em = e.dot(m);
        const float A = ee * d.dot(d) - ed * ed;
        if (A < 1e-12f) return; // moving along the edge: its end points decide
        const float B = ee * m.dot(d) - em * ed;
        const float C = ee * m.dot(m) - em * em - r * r * ee;
        const float disc = B * B - A * C;
        if (disc < 0.0f) return;
        const float te = (-B - std::sqrt(disc)) / A;
        const float s = (em + ed * te) / ee;
        if (s >= 0.0f && s <= 1.0f) consider(te, a + e * s);
    }

    void vertex(const btVector3& v) {
        const btVector3 m = c0 - v;
        const float a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
        if (b >= 0.0f || a < 1e-12f) return;
        const float disc = b * b - a * c;
        if (disc < 0.0f) return;
        consider((-b - std::sqrt(disc)) / a, v);
    }
};

struct Collect final : btTriangleCallback {
    explicit Collect(SphereSweep& s) : sweep(s) {}
    void processTriangle(btVector3* v, int, int) override { sweep.triangle(v[0], v[1], v[2]); }
    SphereSweep& sweep;
};

} // namespace

void sweepSphereTerrain(const btHeightfieldTerrainShape& terrain, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float radius, SweepHit& hit) {
    SphereSweep s;
    s.c0 = pose.invXform(from);
    s.d = pose.invXform(to) - s.c0;
    s.r = radius;
    s.t = hit.fraction;
    btVector3 lo = s.c0, hi = s.c0;
    lo.setMin(s.c0 + s.d);
    hi.setMax(s.c0 + s.d);
    const btVector3 pad(radius, radius, radius);
    Collect collect(s);
    terrain.processAllTriangles(&collect, lo - pad, hi + pad);
    if (!s.found) return;
    hit.fraction = s.t;
    hit.point = pose * s.point;
    hit.normal = pose.getBasis() * s.normal;
    hit.hit = true;
}

} // namespace engine::physics_detail
