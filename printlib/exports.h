/* The functions Tresk exports to the report runtime. Every one takes and
 * returns 32-bit values; `ctx` is the runtime's context record. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  int32_t left, top, right, bottom;
} TRESK_RECT;

/* style is read and rewritten: the bold and italic bits survive only if the attribute has
   everything asked for, and only then is the result 1. */
int32_t pwFindAtt(void* ctx, int32_t attribute, int32_t* style);
/* Sizes and heights are in 1/720 inch. With measure 0 the answer is size itself, or 120 when size
   is 0, and no font is touched. */
int32_t pwFontHeight(void* ctx, int32_t attribute, int32_t style, int32_t size, int32_t measure);
/* Measures on the printer context, in preview too, and leaves the measured font selected there. */
int32_t pwCharWidth(void* ctx, int32_t character, int32_t attribute, int32_t style, int32_t size);
/* Only the low 16 bits of hundredths count; 50 at 600 dots per inch gives 300. */
int32_t pwDotWidth(void* ctx, int32_t hundredths);
int32_t pwBOL(void* ctx, int32_t move, int32_t record);
int32_t pwEOL(void* ctx, int32_t move, int32_t record);
int32_t pwFF(void* ctx, int32_t play);
uint32_t pwLineHeight(void* ctx, const uint8_t* bytes, uint32_t length, int32_t measure);
int32_t pwInit(void* ctx, int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4);
int32_t pwPageRoom(void* ctx, int32_t height);
int32_t pwReset(void* ctx, int32_t code);
int32_t pwTopMargin(void* ctx, int32_t top, int32_t record);
int32_t pwVertical(void* ctx, int32_t move, int32_t record);
int32_t pwRecordLine(void* ctx, const void* bytes, uint32_t length);
void* pwResetDriver(void* ctx);
/* Works from the table directly, without a context record. A null pointer or an attribute outside
   0 to count - 1 gives 0xB7. */
uint32_t pwSpaceDot(const void* attrTable, const char* faceName, int32_t count, int32_t attribute);
uint32_t pwSetPalette(uint32_t palette);
int32_t pwEndBand(int32_t unused1, int32_t unused2, int32_t unused3);
int32_t pwRecordBox(void* ctx, const void* record);
int32_t pwRecordImage(void* ctx, const void* record);
void pwClearFontCache(void* ctx);
uint32_t pwVertLoc(void* ctx);
int32_t pwRecordLineSeg(void* ctx, const void* record);
int32_t pwPlayBackPage(void* ctx, const TRESK_RECT* visible);
int32_t pwNextPrevPage(void* ctx, uint32_t wnd, int32_t direction);
void pwImgFuncs(const uintptr_t* table);
int32_t pwRecordOleObject(void* ctx, const void* record);
int32_t getAPIVersion(void);
int32_t pwRecordChart(void* ctx, const void* record);

#ifdef __cplusplus
}
#endif
