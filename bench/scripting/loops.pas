program loops;
var
  i, j, acc: Integer;
begin
  acc := 0;
  for i := 1 to 3000 do
    for j := 1 to 1000 do
      acc := (acc + i * j) mod 1000003;
  Writeln(IntToStr(acc));
end.
