// Collects an object's declaration into a list of slots.
#include "platform/serialization/field_list.h"

namespace platform {
namespace {

class SlotCollector final : public FieldVisitor {
public:
    // Appends to the caller's vector, which must outlive the collector.
    explicit SlotCollector(std::vector<FieldSlot>& slots) : m_slots(slots) {}
    void OnField(const FieldInfo& field, void* value) override {
        // Stores addresses, not values: a slot is good while the object stays in place and the
        // type description lives.
        m_slots.push_back(FieldSlot{field.name, &field.type, field.store, value});
    }

private:
    std::vector<FieldSlot>& m_slots;
};

} // namespace

std::vector<FieldSlot> ListFields(ObjectRef object) {
    std::vector<FieldSlot> slots;
    SlotCollector collector(slots);
    object.type->object.visit(object.object, collector);
    return slots;
}

} // namespace platform
