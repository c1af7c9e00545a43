program records;
type
  TPoint = record
    X, Y: Double;
  end;
var
  pts: array of TPoint;
  grid: array[0..99] of Integer;
  i, k: Integer;
  sx, sy: Double;
begin
  SetLength(pts, 1000);
  for k := 1 to 4000 do
    for i := 0 to 999 do
    begin
      pts[i].X := pts[i].X + i * 0.5;
      pts[i].Y := pts[i].Y + k;
      grid[i mod 100] := grid[i mod 100] + 1;
    end;
  sx := 0;
  sy := 0;
  for i := 0 to 999 do
  begin
    sx := sx + pts[i].X;
    sy := sy + pts[i].Y;
  end;
  Writeln(FloatToStr(sx) + ' ' + FloatToStr(sy) + ' ' + IntToStr(grid[7]));
end.
