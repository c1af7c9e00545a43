program floats;
var
  i: Integer;
  x, y, sum: Double;
begin
  sum := 0;
  x := 0.5;
  for i := 1 to 2000000 do
  begin
    y := x * 1.000001 + 0.25;
    sum := sum + y / (i + 1.5);
    x := y - 0.25;
  end;
  Writeln(FloatToStr(sum));
end.
