/*
 * Holds triangles on the CPU, makes them on first need, and keeps bounds, culling pieces and GPU
 * buffers in step with them. Most entry points run a waiting build first, so later steps see real
 * content. Edits clear flags, and the costly work waits: pieces are cut when asked for, and
 * buffers are filled in BindForDraw. Code that edits the public vectors directly must call
 * MarkChanged, or old bounds and buffers stay in use.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Window.h"

namespace engine {

Mesh::~Mesh() {
    // Buffer names mean something only in the context that made them; after that context is gone,
    // the same numbers could belong to other objects.
    if (vao_ && Window::ContextAlive(generation_)) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

void Mesh::BuildLater(std::function<void(Mesh&)> build) {
    pending_ = std::move(build);
}

std::shared_ptr<Mesh> Mesh::MadeLater(std::function<std::shared_ptr<Mesh>()> make) {
    auto mesh = std::make_shared<Mesh>();
    // Take empties the mesh that make() returns, so make() should hand over one that nobody else
    // needs.
    mesh->BuildLater([make = std::move(make)](Mesh& m) { m.Take(*make()); });
    return mesh;
}

void Mesh::Realize() const {
    if (!pending_) return;
    // Taken first: the build itself edits the mesh through calls that come here again.
    auto build = std::move(pending_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly to make
    // waitsToBeBuilt() false and stop the nested calls.
    pending_ = nullptr;
    build(const_cast<Mesh&>(*this));  // meshes are made by make_shared, never const objects
}

void Mesh::MarkChanged() {
    Realize();
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        // Starts from the first vertex, not from a zero box, which would stretch the bounds of a
        // distant mesh back to the origin.
        bounds_ = {vertices[0].position, vertices[0].position};
        for (const auto& v : vertices) bounds_.Encapsulate(v.position);
    }
    boundedVertices_ = vertices.size();
    pieces_.clear();
    piecesCut_ = false;
    uploaded_ = false;
}

void Mesh::CullInPieces(std::size_t trianglesPerPiece) {
    // Drops the old pieces, so the next call to pieces() cuts with the new size. A size of 0
    // leaves the mesh whole.
    MarkChanged();
    trianglesPerPiece_ = trianglesPerPiece;
}

const std::vector<Mesh::Piece>& Mesh::pieces() {
    Realize();
    if (trianglesPerPiece_ > 0 && !piecesCut_) CutPieces();
    return pieces_;
}

void Mesh::CutPieces() {
    // Set before the early returns, so a mesh that is too small or has bad indices is not examined
    // again until it changes.
    piecesCut_ = true;
    pieces_.clear();
    const std::size_t trianglesPerPiece = trianglesPerPiece_;
    const std::size_t triangles = indices.size() / 3;
    if (triangles <= trianglesPerPiece || vertices.empty()) return;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return;  // not drawable anyway
    const Vec3 size = bounds_.size();
    // The longest side wins, with ties going to x, then y.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    auto along = [&](std::size_t t) {
        // The sum of the three corners is three times the centroid's coordinate, which sorts the
        // same without a division.
        return vertices[indices[3 * t]].position[axis] + vertices[indices[3 * t + 1]].position[axis] +
               vertices[indices[3 * t + 2]].position[axis];
    };
    std::vector<std::size_t> order(triangles);
    for (std::size_t t = 0; t < triangles; ++t) order[t] = t;
    // Stable, so triangles at equal positions keep their earlier order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return along(a) < along(b); });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(indices.size());
    for (std::size_t t : order)
        sorted.insert(sorted.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    indices = std::move(sorted);
    // The index order has changed, so buffers already on the GPU no longer match the pieces'
    // ranges.
    uploaded_ = false;
    // With 250 triangles and 100 per piece, the pieces start at indices 0, 300 and 600 and hold
    // 300, 300 and 150 indices.
    for (std::size_t first = 0; first < triangles; first += trianglesPerPiece) {
        const std::size_t count = std::min(trianglesPerPiece, triangles - first);
        Piece p;
        p.firstIndex = static_cast<std::uint32_t>(3 * first);
        p.indexCount = static_cast<std::uint32_t>(3 * count);
        p.bounds = {vertices[indices[p.firstIndex]].position, vertices[indices[p.firstIndex]].position};
        for (std::uint32_t k = p.firstIndex; k < p.firstIndex + p.indexCount; ++k)
            p.bounds.Encapsulate(vertices[indices[k]].position);
        pieces_.push_back(p);
    }
}

void Mesh::Take(Mesh& other) {
    // Both builds must run before the move: one still waiting here would later run on top of the
    // taken triangles.
    Realize();
    other.Realize();
    vertices = std::move(other.vertices);
    indices = std::move(other.indices);
    other.vertices.clear();
    other.indices.clear();
    other.MarkChanged();
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& m) {
    Realize();
    other.Realize();
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling; it
    // needs a transform that can be inverted.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    // Built up piece by piece (scenery, trucks): grow the bounds by the new vertices alone
    // instead of going over the whole mesh again for each piece.
    bool boundsCurrent = base > 0 && boundedVertices_ == base;
    for (Vertex v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(n * v.normal);
        vertices.push_back(v);
    }
    // A mirroring transform turns the winding inside out: swap two corners to keep fronts out.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    pieces_.clear();
    piecesCut_ = false;
    // Stops before an incomplete last triangle, and shifts indices by the vertex count from before
    // the append.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    // The bounds count as current only if they covered every earlier vertex. An empty mesh, or one
    // with 101 vertices of which 100 were measured, takes the full pass.
    if (!boundsCurrent) {
        MarkChanged();
        return;
    }
    for (std::size_t i = base; i < vertices.size(); ++i) bounds_.Encapsulate(vertices[i].position);
    boundedVertices_ = vertices.size();
    uploaded_ = false;
}

void Mesh::SetColor(const Vec4& c) {
    Realize();
    for (auto& v : vertices) v.color = c;
    // Positions are untouched, so bounds and pieces stay valid and only the upload is repeated.
    uploaded_ = false;
}

// Returns false when there is nothing to draw: no context, no indices, or indices that were
// refused. On true, the vertex array is left bound for the draw call.
bool Mesh::BindForDraw() {
    unsigned alive = Window::contextGeneration();
    Realize();
    if (!alive || indices.empty()) return false;
    pieces();  // cut (and so ordered) before its triangles are uploaded
    if (vao_ && generation_ != alive) {
        vao_ = vbo_ = ibo_ = 0;  // the old context took them with it
        uploaded_ = false;
        vboCapacity_ = iboCapacity_ = 0;
    }
    if (!vao_) {
        generation_ = alive;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The vertex array records the attribute layout and the index buffer binding, so later
        // draws bind it alone. The GL_ARRAY_BUFFER binding is not part of it, which is why the
        // upload binds vbo_ again.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    } else {
        glBindVertexArray(vao_);
    }
    // A refused mesh stays refused without another scan or log entry until an edit clears
    // uploaded_.
    if (uploaded_ && !valid_) return false;
    if (!uploaded_) {
        // A bad index would make the GPU read past the vertices: refuse the mesh instead.
        std::uint32_t highest = 0;
        for (std::uint32_t i : indices) highest = std::max(highest, i);
        valid_ = highest < vertices.size() && indices.size() % 3 == 0;
        if (!valid_) {
            Log::Error("Mesh with " + std::to_string(vertices.size()) + " vertices has index " +
                       std::to_string(highest) + " (or a partial triangle); not drawn");
            uploaded_ = true;
            return false;
        }
        std::size_t vbytes = vertices.size() * sizeof(Vertex);
        std::size_t ibytes = indices.size() * sizeof(std::uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // Dynamic buffers are allocated at twice the need: 1000 bytes reserve 2000, and later
        // contents up to 2000 bytes reuse that storage. Static ones are allocated to fit at each
        // upload.
        if (dynamic_ && vbytes <= vboCapacity_) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
        } else {
            std::size_t cap = dynamic_ ? vbytes * 2 : vbytes;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cap), nullptr, usage);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
            vboCapacity_ = cap;
        }
        if (dynamic_ && ibytes <= iboCapacity_) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
        } else {
            std::size_t cap = dynamic_ ? ibytes * 2 : ibytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cap), nullptr, usage);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
            iboCapacity_ = cap;
        }
        uploaded_ = true;
    }
    return true;
}

}  // namespace engine
