#pragma once
// The groups of a document's object list as they stand: every group's
// members and, for every member and for the shapes given besides, its
// group number and its stack of former numbers.  The replays of linking
// and unlinking take one before they change anything and put it back when
// their record turns out not to fit, so that a bad record changes nothing.
#include <cstdint>
#include <vector>

class ObjectsList;
class Shape;

class GroupState {
public:
  GroupState(ObjectsList& objects, const std::vector<Shape*>& others);
  void Restore();

private:
  struct Kept {
    Shape* shape;
    std::int64_t group;
    std::vector<std::int64_t> former;
  };
  ObjectsList& objects_;
  std::vector<std::vector<Shape*>> groups_;
  std::vector<Kept> shapes_;
};
