// Resource numbers of Quorvel.scr (shared by the resource script and the code).
#pragma once

#define QUORVEL_PREVIEW_PICTURE 101
