#pragma once
// The triangles of a mesh near a moving box, kept from step to step while the box stays inside a
// padded window around where they were fetched.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::bullet {

// Bullet walks the mesh's tree and reads each triangle's corners from the mesh for every query.
// This walks it once for a window a little larger than the box, keeps the triangles found there
// with their leaf boxes, and answers later queries inside the window from that list: a leaf the
// walk would report for the box overlaps the window, so it is in the list, and in the same (tree)
// order. A leaf is reported when it and every node above it overlap the query; the nodes above
// hold it, so its own overlap decides, which the window checks on the way down (each node it
// keeps or opens lies inside the one above; it gives up on the mesh if a tree ever breaks that).
class TriangleWindow {
  public:
    // The triangles of `mesh` near the box, with the corners, parts and indices Bullet's
    // processAllTriangles gives, in its order.
    void ProcessTriangles(const btConcaveShape& mesh, btTriangleCallback& callback, const btVector3& aabbMin,
                          const btVector3& aabbMax);

    // Told of each triangle with its corners in the mesh's frame and placed by the mesh's pose
    // (`pose * corner`, kept with the triangle while the pose stays the same to the bit).
    class PlacedCallback {
      public:
        virtual ~PlacedCallback() = default;
        virtual void ProcessPlaced(const btVector3 (&corners)[3], const btVector3 (&placed)[3], int part,
                                   int index) = 0;
    };
    // The same triangles in the same order, placed by `pose`.
    void ProcessPlacedTriangles(const btConcaveShape& mesh, const btTransform& pose, PlacedCallback& callback,
                                const btVector3& aabbMin, const btVector3& aabbMax);

    // How far the window reaches past the box it was fetched for.
    static constexpr btScalar kPad = 2.5f;

    // How often the tree was walked for a new window.
    int fetches() const { return fetches_; }

  private:
    struct Leaf {
        unsigned short min[3], max[3];
        int part, index;
        btVector3 corners[3];
        btVector3 placed[3];     // by the pose of the generation below
        unsigned placedFor = 0;  // the generation `placed` belongs to
    };

    // Whether the leaves answer a query for the box (fetching them when the box has left the
    // window); false when the mesh must be walked.
    bool Ready(const btConcaveShape& mesh, const btVector3& aabbMin, const btVector3& aabbMax);
    // Calls `visit` for each kept leaf the box overlaps, in order.
    template <class Visit>
    void Replay(const btVector3& aabbMin, const btVector3& aabbMax, Visit visit);

    bool Covers(const btBvhTriangleMeshShape& mesh, const btVector3& aabbMin, const btVector3& aabbMax) const;
    // Walks the tree over the window around the box; false if the tree cannot be answered from a
    // window (then the mesh is always walked).
    bool Fetch(const btBvhTriangleMeshShape& mesh, const btVector3& aabbMin, const btVector3& aabbMax);

    const btBvhTriangleMeshShape* mesh_ = nullptr;
    const btQuantizedBvh* tree_ = nullptr;
    btVector3 windowMin_{0, 0, 0}, windowMax_{0, 0, 0};
    std::vector<Leaf> leaves_;
    bool walkAlways_ = false;
    int fetches_ = 0;
    btTransform placedBy_ = btTransform::getIdentity();
    unsigned generation_ = 0;  // changes with each fetch and each new pose
};

}  // namespace engine::bullet
