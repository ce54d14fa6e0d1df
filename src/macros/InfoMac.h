#pragma once
// The macro step that made a point: the part the point's update writes,
// the point's parameter on the object it lies on.
class InfoMac {
public:
  double location = 0;
};
