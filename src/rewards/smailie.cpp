// TForm1::smailie: one smiley at the slot origin, with the decoration of its level.
#include "app/state.h"
#include "rewards/canvas.h"
#include "rewards/smiley.h"
#include "ui/form1.h"

namespace rechnolo {

void TForm1::smailie() {
    paintSmiley(*Canvas, posx, posy, stufe, smailiezahl);
}

} // namespace rechnolo
