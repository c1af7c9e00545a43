program t_arithmetic;
var
  i, j: Integer;
  b: Byte;
  w: Word;
  si: ShortInt;
  c: Cardinal;
  q: Int64;
  a, d: Integer;
begin
  i := MaxInt;
  j := 2;
  q := i * j;
  Writeln('MaxInt*2 as Int64: ' + IntToStr(q));
  i := i + 1;
  Writeln('MaxInt+1 wraps: ' + IntToStr(i));
  b := 250;
  b := b + 10;
  Writeln('Byte 250+10: ' + IntToStr(b));
  w := 0;
  w := w - 1;
  Writeln('Word 0-1: ' + IntToStr(w));
  si := 127;
  Inc(si);
  Writeln('ShortInt 127+1: ' + IntToStr(si));
  c := 4000000000;
  q := c + c;
  Writeln('Cardinal sum: ' + IntToStr(q));
  Writeln('-7 div 2 = ' + IntToStr(-7 div 2) + ', -7 mod 2 = ' + IntToStr(-7 mod 2));
  Writeln('7 div -2 = ' + IntToStr(7 div -2) + ', 7 mod -2 = ' + IntToStr(7 mod -2));
  Writeln('shl/shr: ' + IntToStr(1 shl 10) + ' ' + IntToStr(1024 shr 3));
  Writeln('and/or/xor: ' + IntToStr(12 and 10) + ' ' + IntToStr(12 or 10) + ' ' + IntToStr(12 xor 10));
  Writeln('not 0: ' + IntToStr(not 0));
  Writeln('Round: ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Round(2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' + IntToStr(Round(-3.7)));
  Writeln('Trunc: ' + IntToStr(Trunc(-2.7)) + ' ' + IntToStr(Trunc(2.7)));
  Writeln('Abs/Sqr: ' + IntToStr(Abs(-5)) + ' ' + IntToStr(Sqr(7)));
  Writeln('Odd: ' + BoolToStr(Odd(3), True) + ' ' + BoolToStr(Odd(4), True));
  Writeln('Ord/Chr: ' + IntToStr(Ord('A')) + ' ' + Chr(66));
  Writeln('Succ/Pred: ' + IntToStr(Succ(5)) + ' ' + IntToStr(Pred(5)));
  q := 9223372036854775807;
  q := q + 1;
  Writeln('Int64 wraps: ' + IntToStr(q));
  a := 17;
  d := 0;
  try
    Writeln(IntToStr(a div d));
  except
    on E: EDivByZero do Writeln('div: ' + E.ClassName + ' ' + E.Message);
  end;
  try
    Writeln(IntToStr(a mod d));
  except
    on E: Exception do Writeln('mod: ' + E.ClassName + ' ' + E.Message);
  end;
  Writeln('Hex: ' + IntToHex(255, 4) + ' ' + IntToStr($FF));
  Writeln('Precedence: ' + IntToStr(2 + 3 * 4 - 10 div 3));
end.
