// The world's liquid particles as the particle built-ins see them: the pending group definition
// and the group table, particles made, flagged and deleted in room units, the group queries, the
// particle data written into buffers, and particles drawn as sprite quads.
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Class.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.1415927f;
// Box2D's own vertex limit, so a full point list fits both b2PolygonShape::Set and the fixed array
// in DeleteParticlesInPolygon.
constexpr int32_t kMaxGroupPoints = b2_maxPolygonVertices;
constexpr int kTriangleList = 4;

// The colour number holds red in its lowest byte, then green, then blue. 0xFF8000 therefore gives
// r 0, g 128, b 255. Bits above the third byte are ignored, and alpha comes from its own argument.
PhysicsParticleColour ColourBytes(int32_t colour, float alpha)
{
    PhysicsParticleColour c;
    c.r = static_cast<uint8_t>(colour & 0xFF);
    c.g = static_cast<uint8_t>((colour >> 8) & 0xFF);
    c.b = static_cast<uint8_t>((colour >> 16) & 0xFF);
    c.a = static_cast<uint8_t>(AlphaByte(alpha));
    return c;
}

// Values travel as a double whatever the target type is. A double holds each 32-bit integer and
// each float exactly, so nothing is lost before the buffer converts to the type asked for.
void WriteReal(IBuffer* buffer, int32_t type, double value)
{
    RValue v{};
    v.kind = kKindReal;
    v.real = value;
    buffer->Write(type, &v);
}

// A particle with no flag bits (plain water) passes every type mask, since it has no bit a mask
// could name. Flags 0x20 with mask 0x04 fail, while flags 0 with mask 0x04 pass. A wanted category
// of 0 accepts all categories.
bool Matches(uint32_t flags, intptr_t category, uint32_t typeMask, int32_t wanted)
{
    return (flags == 0 || (flags & typeMask) != 0) &&
           (wanted == 0 || static_cast<int32_t>(category) == wanted);
}

// What one sprite frame puts on a particle: its texture, the source rectangle as texture
// coordinates, and the frame's corners relative to the sprite's origin.
struct ParticleQuad
{
    CTexture* texture = nullptr;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Finds the texture by one of two routes: the frame's page entry, or a texture id for a frame
// without one. False means there is nothing to draw, and *out is then left untouched.
bool FrameQuad(CSprite* sprite, int32_t subimage, ParticleQuad* out)
{
    if (sprite == nullptr || sprite->frameCount <= 0)
    {
        return false;
    }
    const SpriteFrameTexture frame = sprite->GetTexture(subimage);
    TextureEntry* row = nullptr;
    // Stands in for the missing page entry. It is declared out here because entry may point at it
    // until the end of the function.
    TexturePageEntry whole;
    TexturePageEntry* entry = frame.entry;
    if (entry != nullptr)
    {
        row = GR_Texture_GetEntry(entry->texture);
    }
    else if (frame.id >= 0)
    {
        // A frame made at run time covers its whole texture.
        row = GR_Texture_GetEntry(frame.id);
        if (row != nullptr)
        {
            whole.sourceWidth = whole.targetWidth = static_cast<int16_t>(row->imageWidth);
            whole.sourceHeight = whole.targetHeight = static_cast<int16_t>(row->imageHeight);
            entry = &whole;
        }
    }
    if (row == nullptr || row->texture == nullptr || entry == nullptr)
    {
        return false;
    }
    // A target size of 0 would collapse the quad to a line, so it becomes 1. The write goes
    // through the pointer, so a real page entry keeps the 1 after this call.
    if (entry->targetWidth == 0)
    {
        entry->targetWidth = 1;
    }
    if (entry->targetHeight == 0)
    {
        entry->targetHeight = 1;
    }
    out->texture = row->texture;
    // Texture coordinates are texels times the size of one texel: sourceX 64 and sourceWidth 32 on
    // a texture 256 wide give u0 0.25 and u1 0.375.
    out->u0 = entry->sourceX * row->texelWidth;
    out->v0 = entry->sourceY * row->texelHeight;
    out->u1 = (entry->sourceX + entry->sourceWidth) * row->texelWidth;
    out->v1 = (entry->sourceY + entry->sourceHeight) * row->texelHeight;
    // The particle's position takes the place of the sprite's origin: targetX 2 with originX 16
    // puts the left edge 14 to the left of the particle. The size is the target's, not the
    // source's, so a frame stored at another size on its page is stretched to its target size.
    out->left = static_cast<float>(entry->targetX - sprite->originX);
    out->top = static_cast<float>(entry->targetY - sprite->originY);
    out->width = entry->targetWidth;
    out->height = entry->targetHeight;
    return true;
}

// Six vertices top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
void WriteQuad(Vertex24* v, const float (&x)[4], const float (&y)[4], const ParticleQuad& q,
               uint32_t colour, float z)
{
    // Corner k has the same meaning in u, w, x and y: 0 top-left, 1 top-right, 2 bottom-right, 3
    // bottom-left. Callers must fill x and y in that order or the picture is twisted.
    const float u[4] = {q.u0, q.u1, q.u1, q.u0};
    const float w[4] = {q.v0, q.v0, q.v1, q.v1};
    static constexpr int kCorners[6] = {0, 1, 2, 2, 3, 0};
    for (int k = 0; k < 6; ++k)
    {
        const int c = kCorners[k];
        v[k] = Vertex24{u[c], w[c], colour, x[c], y[c], z};
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Groups
// ------------------------------------------------------------------------------------------------

void CPhysicsWorld::ForgetParticleGroup(void* world, PhysicsParticleGroup* group)
{
    // Init installs this as the particle system's group hook, with the world as context. Clearing
    // the slot keeps the table from holding a dead pointer and frees the id for EndParticleGroup.
    // If DeleteParticleGroup or a join has already emptied the slot, no slot matches and nothing
    // happens.
    for (PhysicsParticleGroup*& slot : static_cast<CPhysicsWorld*>(world)->groups_)
    {
        if (slot == group)
        {
            slot = nullptr;
        }
    }
}

// Null stands for an id out of range as well as for an emptied slot, so the callers below need
// this one test to ignore stale or invented ids.
PhysicsParticleGroup* CPhysicsWorld::ParticleGroup(int32_t group) const
{
    return group >= 0 && group < ParticleGroupTableSize() ? groups_[static_cast<size_t>(group)]
                                                          : nullptr;
}

// Stores everything but the shape, which the SetParticleGroup functions keep apart. A shape chosen
// earlier therefore stays pending through this call.
void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y,
                                       float angle, float xVelocity, float yVelocity,
                                       float angularVelocity, int32_t colour, float alpha,
                                       float strength, int32_t category)
{
    PhysicsParticleGroupDef& def = pendingGroup_;
    def.flags = flags;
    def.groupFlags = groupFlags;
    def.position = b2Vec2(scale * x, scale * y);
    // The angle changes sign on its way into the physics world: 90 degrees becomes about -1.5708
    // radians.
    def.angle = -angle * kDegToRad;
    def.linearVelocity = b2Vec2(scale * xVelocity, scale * yVelocity);
    def.angularVelocity = angularVelocity * kDegToRad;
    def.colour = ColourBytes(colour, alpha);
    def.strength = strength;
    def.destroyAutomatically = true;
    // The category travels as the particles' user data, and Matches and SetParticleCategoryFlags
    // later compare against it.
    def.userData = category;
}

// Half sizes of exactly 0 become 1 room unit, as a box without extent encloses nothing. The box is
// centred on the group's own origin; position and angle come from the definition.
void CPhysicsWorld::SetParticleGroupBox(float halfWidth, float halfHeight)
{
    pendingShape_ = PendingShape::Box;
    pendingBox_.SetAsBox(scale * (halfWidth == 0.0f ? 1.0f : halfWidth),
                         scale * (halfHeight == 0.0f ? 1.0f : halfHeight));
}

// The absolute value makes a negative radius count by its size: -8 gives the same circle as 8.
void CPhysicsWorld::SetParticleGroupCircle(float radius)
{
    pendingShape_ = PendingShape::Circle;
    pendingCircle_.m_p.SetZero();
    pendingCircle_.m_radius = std::fabs(scale * radius);
}

// Must come before the points: it drops any left from an earlier polygon, and
// AddParticleGroupPoint ignores points while another shape is pending.
void CPhysicsWorld::SetParticleGroupPolygon()
{
    pendingShape_ = PendingShape::Polygon;
    pendingPoints_.clear();
}

// Points past the limit are dropped without notice, so the polygon is then built from the first
// kMaxGroupPoints alone.
void CPhysicsWorld::AddParticleGroupPoint(float x, float y)
{
    if (pendingShape_ == PendingShape::Polygon &&
        static_cast<int32_t>(pendingPoints_.size()) < kMaxGroupPoints)
    {
        pendingPoints_.emplace_back(scale * x, scale * y);
    }
}

int32_t CPhysicsWorld::EndParticleGroup(const char** refusal)
{
    // Declared outside the switch because def.shape points at it until CreateParticleGroup has
    // returned.
    b2PolygonShape polygon;
    // Works on a copy, so the pending definition and shape survive. A second call without a new
    // Begin makes another group from the same settings.
    PhysicsParticleGroupDef def = pendingGroup_;
    switch (pendingShape_)
    {
        case PendingShape::None:
            def.shape = nullptr;
            break;
        case PendingShape::Box:
            def.shape = &pendingBox_;
            break;
        case PendingShape::Circle:
            def.shape = &pendingCircle_;
            break;
        case PendingShape::Polygon:
        {
            const auto n = static_cast<int32_t>(pendingPoints_.size());
            // The library's polygon construction would stop the process on these.
            if (!PhysicsPolygonUsable(pendingPoints_.data(), n))
            {
                if (refusal != nullptr)
                {
                    *refusal = "the polygon needs at least 3 points that enclose an area";
                }
                return -1;
            }
            polygon.Set(pendingPoints_.data(), n);
            def.shape = &polygon;
            break;
        }
    }
    // Both refusals return before the table is touched, so a failed call uses up no id. *refusal
    // is written only on failure.
    PhysicsParticleGroup* group = particles_->CreateParticleGroup(def);
    if (group == nullptr)
    {
        if (refusal != nullptr)
        {
            *refusal = "the shape would hold too many particles";
        }
        return -1;
    }
    // The lowest empty slot is taken first, so ids are recycled: an id kept after its group has
    // gone may later name a different group.
    const auto slot = std::find(groups_.begin(), groups_.end(), nullptr);
    if (slot != groups_.end())
    {
        *slot = group;
        return static_cast<int32_t>(slot - groups_.begin());
    }
    const size_t n = groups_.size();
    // Grows by about half and always by at least one: sizes run 0, 1, 3, 6, 10, 16. Slot n
    // therefore exists after the resize, and the other new slots are null, ready for the search
    // above to find.
    groups_.resize((n * 3 + 3) / 2, nullptr);
    groups_[n] = group;
    return static_cast<int32_t>(n);
}

// Group a keeps its id and takes in b's particles, while b's id becomes free. Unknown ids are
// ignored, and so is joining a group to itself, which the particle system does not allow.
void CPhysicsWorld::JoinParticleGroups(int32_t a, int32_t b)
{
    PhysicsParticleGroup* ga = ParticleGroup(a);
    PhysicsParticleGroup* gb = ParticleGroup(b);
    if (ga == nullptr || gb == nullptr || ga == gb)
    {
        return;
    }
    // The slot is emptied first because the join destroys gb; afterwards the pointer would be
    // dead.
    groups_[static_cast<size_t>(b)] = nullptr;
    particles_->JoinParticleGroups(ga, gb);
}

// The id is freed at once, but the particles only go at the next step. Until then the group lives
// on without an id, and a new group may already be using the old one.
void CPhysicsWorld::DeleteParticleGroup(int32_t group)
{
    if (PhysicsParticleGroup* g = ParticleGroup(group))
    {
        particles_->DestroyParticlesInGroup(g);
        groups_[static_cast<size_t>(group)] = nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// Particles
// ------------------------------------------------------------------------------------------------

int32_t CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float xVelocity,
                                      float yVelocity, int32_t colour, float alpha,
                                      int32_t category)
{
    PhysicsParticleDef def;
    def.flags = flags;
    def.position = b2Vec2(scale * x, scale * y);
    def.velocity = b2Vec2(scale * xVelocity, scale * yVelocity);
    def.colour = ColourBytes(colour, alpha);
    def.userData = category;
    // The index is good only until a step compacts the buffers: once a particle with a lower index
    // is removed, this one moves down. The result is -1 when the count limit is reached.
    return particles_->CreateParticle(def);
}

// The particle is only marked here, so the particle count and the other indices stay as they are
// until the next step.
void CPhysicsWorld::DeleteParticle(int32_t index)
{
    particles_->DestroyParticle(index);
}

// The box is built around the origin and the transform carries it to (x, y), with no turn.
void CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight)
{
    b2PolygonShape box;
    box.SetAsBox(scale * halfWidth, scale * halfHeight);
    particles_->DestroyParticlesInShape(box, b2Transform(b2Vec2(scale * x, scale * y), b2Rot(0)));
}

// The shape's own centre stays at its default of (0, 0), so the transform alone places the circle.
void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius)
{
    b2CircleShape circle;
    circle.m_radius = scale * radius;
    particles_->DestroyParticlesInShape(circle,
                                        b2Transform(b2Vec2(scale * x, scale * y), b2Rot(0)));
}

bool CPhysicsWorld::DeleteParticlesInPolygon(std::span<const float> xy)
{
    b2Vec2 points[kMaxGroupPoints];
    // Reads whole x, y pairs: 7 numbers give 3 points and the last number is dropped. The limit
    // keeps the loop within the fixed array.
    const auto n = static_cast<int32_t>(std::min<size_t>(xy.size() / 2, kMaxGroupPoints));
    for (int32_t i = 0; i < n; ++i)
    {
        points[i] = b2Vec2(scale * xy[2 * static_cast<size_t>(i)],
                           scale * xy[2 * static_cast<size_t>(i) + 1]);
    }
    // Set may only be called with usable points, so a bad polygon is turned down here, before any
    // particle is marked.
    if (!PhysicsPolygonUsable(points, n))
    {
        return false;
    }
    b2PolygonShape polygon;
    polygon.Set(points, n);
    // The points are already in room coordinates, so nothing has to be moved. SetIdentity is
    // needed because b2Transform's default constructor leaves its members unset.
    b2Transform identity;
    identity.SetIdentity();
    particles_->DestroyParticlesInShape(polygon, identity);
    return true;
}

// Replaces the whole flag word instead of adding bits. Writing 0 over a particle marked with
// kParticleZombie takes the mark away, and writing kParticleZombie marks the particle for the next
// step. Category 0 reaches every particle.
void CPhysicsWorld::SetParticleCategoryFlags(int32_t category, uint32_t flags)
{
    const intptr_t* categories = particles_->GetUserDataBuffer();
    uint32_t* buffer = particles_->GetFlagsBuffer();
    for (int32_t i = 0; i < particles_->GetParticleCount(); ++i)
    {
        if (category == 0 || static_cast<int32_t>(categories[i]) == category)
        {
            buffer[i] = flags;
        }
    }
}

void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags)
{
    if (index >= 0 && index < particles_->GetParticleCount())
    {
        particles_->GetFlagsBuffer()[index] = flags;
    }
}

// The word is replaced as a whole, so a value without kParticleGroupRigid turns a rigid group back
// into a liquid one.
void CPhysicsWorld::SetParticleGroupFlags(int32_t group, uint32_t flags)
{
    if (PhysicsParticleGroup* g = ParticleGroup(group))
    {
        g->SetGroupFlags(flags);
    }
}

uint32_t CPhysicsWorld::GetParticleGroupFlags(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetGroupFlags() : 0;
}

// ------------------------------------------------------------------------------------------------
// Group queries
// ------------------------------------------------------------------------------------------------

float CPhysicsWorld::GetParticleGroupX(int32_t group) const
{
    // For a group that is not rigid this stays where the group was made; GetParticleGroupCentreX
    // follows the particles. An unknown id reads as 0 here and in the queries below, which a
    // caller cannot tell from a real 0.
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetPosition().x / scale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupY(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetPosition().y / scale : 0.0f;
}

// Worked out from where the particles are now, then divided by scale to undo the conversion made
// on creation.
float CPhysicsWorld::GetParticleGroupCentreX(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetCenter().x / scale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupCentreY(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetCenter().y / scale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupVelocityX(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetLinearVelocity().x / scale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupVelocityY(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetLinearVelocity().y / scale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupAngle(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetAngle() * kRadToDeg : 0.0f;
}

float CPhysicsWorld::GetParticleGroupAngularVelocity(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetAngularVelocity() * kRadToDeg : 0.0f;
}

// Mass is returned in the physics world's units, as is inertia below; neither is converted by
// scale as positions and velocities are.
float CPhysicsWorld::GetParticleGroupMass(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetMass() : 0.0f;
}

float CPhysicsWorld::GetParticleGroupInertia(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetInertia() : 0.0f;
}

// Particles marked for destruction still count until the next step removes them.
int32_t CPhysicsWorld::GetParticleGroupCount(int32_t group) const
{
    const PhysicsParticleGroup* g = ParticleGroup(group);
    return g != nullptr ? g->GetParticleCount() : 0;
}

// ------------------------------------------------------------------------------------------------
// Particle data
// ------------------------------------------------------------------------------------------------

void CPhysicsWorld::WriteParticleData(IBuffer* buffer, uint32_t fields, int32_t first,
                                      int32_t end) const
{
    const int32_t count = particles_->GetParticleCount();
    // The range is [first, end), and a bad one is refused whole, not trimmed. With 10 particles, 4
    // to 7 writes three of them, while 8 to 11 writes nothing. With no particles, any range is
    // refused.
    if (buffer == nullptr || first < 0 || first >= count || end < first || end > count)
    {
        return;
    }
    // Remembered so that the seek at the end puts the buffer back where writing began, and the
    // caller can read the data straight away.
    const int32_t position = buffer->Position();
    const uint32_t* flags = particles_->GetFlagsBuffer();
    const b2Vec2* positions = particles_->GetPositionBuffer();
    const b2Vec2* velocities = particles_->GetVelocityBuffer();
    const PhysicsParticleColour* colours = particles_->GetColourBuffer();
    const intptr_t* categories = particles_->GetUserDataBuffer();
    // Each particle's fields follow one another in a fixed order: flags, position, velocity,
    // colour, category. Unselected ones leave no gap. Fields 3 writes a 4-byte flag word and two
    // 4-byte floats per particle, 12 bytes before any alignment the buffer adds.
    for (int32_t i = first; i < end; ++i)
    {
        if ((fields & 1) != 0)
        {
            WriteReal(buffer, eBuffer_U32, flags[i]);
        }
        if ((fields & 2) != 0)
        {
            WriteReal(buffer, eBuffer_F32, positions[i].x / scale);
            WriteReal(buffer, eBuffer_F32, positions[i].y / scale);
        }
        if ((fields & 4) != 0)
        {
            WriteReal(buffer, eBuffer_F32, velocities[i].x / scale);
            WriteReal(buffer, eBuffer_F32, velocities[i].y / scale);
        }
        if ((fields & 8) != 0)
        {
            // Here alpha is the top byte, then red, green and blue, unlike the vertex colour in
            // DrawParticles, which has red lowest. An opaque r 255, g 128, b 0 is written as
            // 0xFFFF8000.
            const PhysicsParticleColour& c = colours[i];
            WriteReal(buffer, eBuffer_U32,
                      static_cast<double>(static_cast<uint32_t>(c.a) << 24 |
                                          static_cast<uint32_t>(c.r) << 16 |
                                          static_cast<uint32_t>(c.g) << 8 | c.b));
        }
        if ((fields & 16) != 0)
        {
            WriteReal(buffer, eBuffer_S32, static_cast<int32_t>(categories[i]));
        }
    }
    buffer->Seek(0, position);
}

void CPhysicsWorld::GetParticleData(IBuffer* buffer, uint32_t fields) const
{
    WriteParticleData(buffer, fields, 0, particles_->GetParticleCount());
}

// A group's particles are contiguous, so its first index and count describe them fully. An unknown
// group leaves the buffer as it was.
void CPhysicsWorld::GetParticleGroupData(int32_t group, IBuffer* buffer, uint32_t fields) const
{
    if (const PhysicsParticleGroup* g = ParticleGroup(group))
    {
        WriteParticleData(buffer, fields, g->GetBufferIndex(),
                          g->GetBufferIndex() + g->GetParticleCount());
    }
}

void CPhysicsWorld::GetParticleDataParticle(int32_t index, IBuffer* buffer, uint32_t fields) const
{
    // Tested before index + 1 is formed, so the sum cannot overflow.
    if (index >= 0 && index < particles_->GetParticleCount())
    {
        WriteParticleData(buffer, fields, index, index + 1);
    }
}

// ------------------------------------------------------------------------------------------------
// Drawing
// ------------------------------------------------------------------------------------------------

namespace
{

// Quads of every matching particle in batches of whole quads below the batch's limit. corners
// gives a particle's four corners and its colour word.
template <typename Corners>
void DrawParticleQuads(const PhysicsParticleSystem& system, uint32_t typeMask, int32_t category,
                       const ParticleQuad& quad, Corners corners)
{
    const int32_t count = system.GetParticleCount();
    const uint32_t* flags = system.GetFlagsBuffer();
    const intptr_t* categories = system.GetUserDataBuffer();
    // The matches are counted first so that each batch asks for exactly the vertices it will fill.
    // Both passes must apply the same test, or a batch would end up with unwritten vertices.
    int64_t remaining = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        remaining += Matches(flags[i], categories[i], typeMask, category) ? 1 : 0;
    }
    const float z = GR_GetDrawDepth();
    // Rounds down to whole quads, as a quad split over two batches would break. At least one quad
    // is asked for even when the limit is below 6.
    const int64_t perBatch = std::max(1, VertexBatch_GetMaxVerts() / 6);
    Vertex24* v = nullptr;
    int64_t left = 0;
    for (int32_t i = 0; i < count && remaining > 0; ++i)
    {
        if (!Matches(flags[i], categories[i], typeMask, category))
        {
            continue;
        }
        // Starts a batch when the last one is full. With 2500 matches and 1000 quads per batch,
        // the batches hold 1000, 1000 and 500.
        if (left == 0)
        {
            left = std::min(remaining, perBatch);
            v = static_cast<Vertex24*>(VertexBatch_Alloc(
                kTriangleList, quad.texture, kVertexFormat24, static_cast<int>(left * 6)));
            // Without vertex space the remaining particles are left out; batches already filled
            // stay as they are.
            if (v == nullptr)
            {
                return;
            }
        }
        float x[4];
        float y[4];
        const uint32_t colour = corners(i, x, y);
        WriteQuad(v, x, y, quad, colour, z);
        v += 6;
        --left;
        --remaining;
    }
}

}  // namespace

void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, CSprite* sprite,
                                  int32_t subimage)
{
    ParticleQuad quad;
    if (!FrameQuad(sprite, subimage, &quad))
    {
        return;
    }
    const b2Vec2* positions = particles_->GetPositionBuffer();
    const PhysicsParticleColour* colours = particles_->GetColourBuffer();
    // Turns physics units into room units by multiplying, which saves a division per particle. At
    // scale 0.1, a particle at 20 is drawn at 200.
    const float f = 1.0f / scale;
    DrawParticleQuads(
        *particles_, typeMask, category, quad, [&](int32_t i, float(&x)[4], float(&y)[4]) {
            const float left = positions[i].x * f + quad.left;
            const float top = positions[i].y * f + quad.top;
            // Corners in the order WriteQuad expects: left is shared by 0 and 3, top by 0 and 1.
            x[0] = x[3] = left;
            x[1] = x[2] = left + quad.width;
            y[0] = y[1] = top;
            y[2] = y[3] = top + quad.height;
            const PhysicsParticleColour& c = colours[i];
            return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
                   static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
        });
}

// One colour and alpha replace the particles' own. The frame's corners are scaled and turned once,
// since all the particles share them, and are then only shifted to each position.
void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, CSprite* sprite,
                                     int32_t subimage, float xScale, float yScale, float angle,
                                     int32_t colour, float alpha)
{
    ParticleQuad quad;
    if (!FrameQuad(sprite, subimage, &quad))
    {
        return;
    }
    // The frame's corners around the particle, scaled, then turned.
    const float cx[4] = {xScale * quad.left, xScale * (quad.left + quad.width),
                         xScale * (quad.left + quad.width), xScale * quad.left};
    const float cy[4] = {yScale * quad.top, yScale * quad.top, yScale * (quad.top + quad.height),
                         yScale * (quad.top + quad.height)};
    float ox[4];
    float oy[4];
    // The angle goes to cos and sin as it is, so it is in radians here, unlike the degrees
    // BeginParticleGroup takes.
    const bool turned = std::fabs(angle) >= 0.001f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int k = 0; k < 4; ++k)
    {
        // Turns counter-clockwise on a screen whose y runs down: at a quarter turn, the corner
        // (10, 0) becomes (0, -10), straight above the particle.
        ox[k] = turned ? cx[k] * c + cy[k] * s : cx[k];
        oy[k] = turned ? -cx[k] * s + cy[k] * c : cy[k];
    }
    const uint32_t word = ColourWithAlpha(static_cast<uint32_t>(colour), AlphaByte(alpha));
    const b2Vec2* positions = particles_->GetPositionBuffer();
    const float f = 1.0f / scale;
    DrawParticleQuads(*particles_, typeMask, category, quad,
                      [&](int32_t i, float(&x)[4], float(&y)[4]) {
                          for (int k = 0; k < 4; ++k)
                          {
                              x[k] = positions[i].x * f + ox[k];
                              y[k] = positions[i].y * f + oy[k];
                          }
                          return word;
                      });
}

}  // namespace runner
