// A path sampled into evenly spaced vertices, each with its point, tangent,
// normal and time (0 at the start, 1 at the end), and the queries a follower
// needs: point, direction, normal and rotation at a distance along the path,
// and the distance along the path closest to a point.
//
// Vertex spacing: the vertices lie at equal arc-length steps of at most
// `vertexSpacing` (0.5 world units by default), the first and last exactly on
// the end anchors; a closed path does not repeat its first vertex. Lengths,
// times and distances are measured along the straight edges between vertices.
//
// Normals: the frame is carried along the path without twisting (rotation
// minimising, by double reflection); at 0 degrees the first normal points to
// the right of the path (up x tangent), and `GlobalNormalsAngle` turns every
// normal about its tangent, so at 90 degrees the normals of a level path point
// up and the rotation at a distance stands upright. On a closed path the
// twist left over after one round is spread evenly along it.
//
// A path of zero length (one anchor, or anchors all in one place) has one
// vertex; every query then returns that vertex, tangent (0, 0, 1), and
// distance 0. No query divides by zero and non-finite distances read as 0
// (under `Stop` an infinite distance holds at that end).
#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/end_of_path_instruction.h"

namespace Vestrel::Engine {

class VertexPath {
public:
    static constexpr float DefaultVertexSpacing = 0.5f;

    explicit VertexPath(const BezierPath& path, float vertexSpacing = DefaultVertexSpacing);

    int NumPoints() const { return static_cast<int>(_points.size()); }
    Vector3 GetPoint(int index) const { return _points[Index(index)]; }
    Vector3 GetTangent(int index) const { return _tangents[Index(index)]; }
    Vector3 GetNormal(int index) const { return _normals[Index(index)]; }
    float GetTime(int index) const { return _times[Index(index)]; }
    const std::vector<Vector3>& Points() const { return _points; }
    const std::vector<Vector3>& Tangents() const { return _tangents; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<float>& Times() const { return _times; }

    Vector3 Up() const { return Vector3{0.0f, 1.0f, 0.0f}; }
    bool Is3D() const { return true; }
    bool IsClosedLoop() const { return _isClosed; }
    float Length() const { return _length; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The direction of travel: under `Reverse` it points backwards along the
    // path on the way back.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Looks along the direction of travel with the normal as up.
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The distance along the path of the point of the path nearest `point`
    // (the first such point when several are equally near).
    float GetClosestDistanceAlongPath(Vector3 point) const;

private:
    struct Place {
        std::size_t from = 0;
        std::size_t to = 0;
        float fraction = 0.0f;
        bool backwards = false;
    };

    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    Place Locate(float distance, EndOfPathInstruction end) const;
    void Sample(const BezierPath& path, float vertexSpacing);
    void MeasureEdges();
    void CarryNormals(float globalAngle);
    std::size_t EdgeCount() const;

    std::vector<Vector3> _points;
    std::vector<Vector3> _tangents;
    std::vector<Vector3> _normals;
    std::vector<float> _times;
    // Distance along the path at each vertex.
    std::vector<float> _distances;
    float _length = 0.0f;
    bool _isClosed = false;
};

}  // namespace Vestrel::Engine
