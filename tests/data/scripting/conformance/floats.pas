program t_floats;
var
  s: Single;
  d: Double;
  e: Extended;
  i: Integer;
begin
  Writeln(FloatToStr(0.1 + 0.2));
  d := 0.1;
  Writeln(FloatToStr(d * 3));
  s := 0.1;
  Writeln(FloatToStr(s));
  s := 1 / 3;
  Writeln(FloatToStr(s));
  d := 1 / 3;
  Writeln(FloatToStr(d));
  e := 2 / 3;
  Writeln(FloatToStr(e));
  Writeln(FloatToStr(1E20) + ' ' + FloatToStr(1E-7) + ' ' + FloatToStr(123456789012345678.0));
  Writeln(FloatToStr(100) + ' ' + FloatToStr(-0.0) + ' ' + FloatToStr(0.00001) + ' ' + FloatToStr(0.0001));
  d := 1E15;
  Writeln(FloatToStr(d));
  d := 1E14;
  Writeln(FloatToStr(d));
  d := 1234567890123456;
  Writeln(FloatToStr(d));
  d := -1.5E-300;
  Writeln(FloatToStr(d));
  s := 100.5;
  Writeln(FloatToStr(s));
  s := 1E20;
  Writeln(FloatToStr(s));
  Writeln(FloatToStr(Sqrt(2)) + ' ' + FloatToStr(Power(2, 10)) + ' ' + FloatToStr(Pi));
  Writeln(FloatToStr(Ln(10)) + ' ' + FloatToStr(Exp(1)) + ' ' + FloatToStr(Frac(2.75)) + ' ' + FloatToStr(Int(-2.75)));
  Writeln(IntToStr(Floor(-2.5)) + ' ' + IntToStr(Ceil(2.1)));
  Writeln(FloatToStrF(3.14159, ffFixed, 15, 2) + '|' + FloatToStrF(1234567.891, ffNumber, 15, 2) + '|' +
    FloatToStrF(3.14159, ffExponent, 5, 2) + '|' + FloatToStrF(3.14159, ffGeneral, 3, 0));
  i := 7;
  d := i / 2;
  Writeln(FloatToStr(d) + ' ' + FloatToStr(i / 3));
  e := 1.5E300;
  Writeln(FloatToStr(e * 1E10));
  d := 0;
  try
    d := 5 / d;
    Writeln(FloatToStr(d));
  except
    on E: EMathError do Writeln('math error');
  end;
  Writeln(FloatToStr(StrToFloat('2.5E3')) + ' ' + FloatToStr(StrToFloatDef('x', -1)));
  try
    d := StrToFloat('1,5');
  except
    on E: EConvertError do Writeln(E.Message);
  end;
  if 0.1 + 0.2 = 0.3 then Writeln('extended equal') else Writeln('extended differ');
  d := 0.1;
  if d * 3 > 0.3 then Writeln('greater') else Writeln('not greater');
end.
