#include "core/model/records.h"

#include <cstring>

#include "core/base/bytes.h"

namespace qv {

namespace {
constexpr std::array<uint8_t, 11> kSignature = {'b', 'y', ':', ' ', 'W', 'e', 'm', 'b', 0x0D, 0x0A, 0x1B};
}

void TPieza::decode(const uint8_t* p) {
  Length = le::u16(p + 0);
  Width = le::u16(p + 2);
  Quantity = le::u16(p + 4);
  Turn = le::u8(p + 6);
  Description.read(p + 7);
}

void TPieza::encode(uint8_t* p) const {
  le::put16(p + 0, Length);
  le::put16(p + 2, Width);
  le::put16(p + 4, Quantity);
  le::put8(p + 6, Turn);
  Description.write(p + 7);
}

void TCotizacion::decode(const uint8_t* p) {
  std::memcpy(Signature.data(), p, 11);
  CutWidth = le::u8(p + 11);
  Description.read(p + 12);
  Date.read(p + 113);
  SheetLength = le::u16(p + 119);
  SheetWidth = le::u16(p + 121);
  SheetType.read(p + 123);
  Material.read(p + 144);
  for (std::size_t i = 0; i < Pieces.size(); ++i) Pieces[i].decode(p + kPiecesOffset + TPieza::kSize * i);
  TotalPieces = le::u16(p + 5875);
  PiecesUsed = le::u16(p + 5877);
  TotalYield.read(p + 5879);
  TotalSurface = le::i32(p + 5885);
  SurfaceUsed = le::i32(p + 5889);
  Layouts = le::u16(p + 5893);
  TotalSheets = le::i32(p + 5895);
}

void TCotizacion::encode(uint8_t* p) const {
  std::memcpy(p, Signature.data(), 11);
  le::put8(p + 11, CutWidth);
  Description.write(p + 12);
  Date.write(p + 113);
  le::put16(p + 119, SheetLength);
  le::put16(p + 121, SheetWidth);
  SheetType.write(p + 123);
  Material.write(p + 144);
  for (std::size_t i = 0; i < Pieces.size(); ++i) Pieces[i].encode(p + kPiecesOffset + TPieza::kSize * i);
  le::put16(p + 5875, TotalPieces);
  le::put16(p + 5877, PiecesUsed);
  TotalYield.write(p + 5879);
  le::puti32(p + 5885, TotalSurface);
  le::puti32(p + 5889, SurfaceUsed);
  le::put16(p + 5893, Layouts);
  le::puti32(p + 5895, TotalSheets);
}

std::vector<uint8_t> TCotizacion::toBytes() const {
  std::vector<uint8_t> out(kSize);
  encode(out.data());
  return out;
}

TCotizacion TCotizacion::fromBytes(const uint8_t* p) {
  TCotizacion c;
  c.decode(p);
  return c;
}

TCotizacion TCotizacion::empty() {
  TCotizacion c;
  c.SheetLength = 3302;
  c.SheetWidth = 2438;
  return c;
}

void TCotizacion::stampSignature() { Signature = kSignature; }

bool TCotizacion::hasSignature() const { return std::memcmp(Signature.data(), kSignature.data(), 8) == 0; }

void TCorte::decode(const uint8_t* p) {
  Lamina = le::u16(p + 0);
  HastaLamina = le::u16(p + 2);
  Medida = le::u16(p + 4);
  Repetir = le::u16(p + 6);
  PosLargo = le::u16(p + 8);
  PosAncho = le::u16(p + 10);
  PorFila = le::u16(p + 12);
  Filas = le::u16(p + 14);
  Sueltas = le::u16(p + 16);
  Largo = le::u16(p + 18);
  Ancho = le::u16(p + 20);
  LargoLamina = le::u16(p + 22);
  AnchoLamina = le::u16(p + 24);
  Residuo = le::i32(p + 26);
}

void TCorte::encode(uint8_t* p) const {
  le::put16(p + 0, Lamina);
  le::put16(p + 2, HastaLamina);
  le::put16(p + 4, Medida);
  le::put16(p + 6, Repetir);
  le::put16(p + 8, PosLargo);
  le::put16(p + 10, PosAncho);
  le::put16(p + 12, PorFila);
  le::put16(p + 14, Filas);
  le::put16(p + 16, Sueltas);
  le::put16(p + 18, Largo);
  le::put16(p + 20, Ancho);
  le::put16(p + 22, LargoLamina);
  le::put16(p + 24, AnchoLamina);
  le::puti32(p + 26, Residuo);
}

}  // namespace qv
