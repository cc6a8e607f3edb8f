// A control array: controls of one kind that share their event handlers, each event
// carrying the element's index (Img_BGM(0) to Img_BGM(2)). The elements are declared on
// their own, where they stand in the form's order, and gathered here by index.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "forms/win32/control.h"

namespace quorvel::forms {

template <typename ControlKind>
class ControlArray {
 public:
  ControlArray(std::initializer_list<ControlKind*> elements) : elements_(elements) {}

  ControlKind& operator()(std::size_t index) const { return *elements_.at(index); }
  std::size_t Count() const { return elements_.size(); }

  void OnMouseDown(const std::function<void(std::size_t index, const MouseEvent&)>& handler) {
    for (std::size_t i = 0; i < elements_.size(); ++i)
      elements_[i]->onMouseDown = [handler, i](const MouseEvent& e) { handler(i, e); };
  }

 private:
  std::vector<ControlKind*> elements_;
};

}  // namespace quorvel::forms
