// Kesmo_R, the preview inside the Display Properties: a borderless black form titled
// "Preview Window" that becomes a child of the host window and shows the still of the
// swarm, Img_Prev, at its own size from the top-left corner.
//
// The instance lives while the form does: when the host destroys the preview (closing the
// dialog, choosing another saver), the form goes with it and the program ends.
#pragma once

#include <cstdint>

#include "forms/win32/form.h"
#include "forms/win32/image.h"
#include "forms/win32/picture.h"

namespace quorvel {

class PreviewForm : public forms::FormEvents {
 public:
  PreviewForm();

  // Shows the preview inside `host`. A handle that is missing, 0 or no window ends the
  // program at once: there would be nothing to show and nothing to end the instance.
  void ShowIn(int32_t hostHandle);

 private:
  forms::Form form_;
  forms::Image imgPrev_;
  forms::Picture picture_;
};

}  // namespace quorvel
