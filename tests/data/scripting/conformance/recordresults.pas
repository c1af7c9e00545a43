program t_recordresults;
{ Fields of a record returned by a function, read straight from the call. }
type
  TPt = record
    X, Y: Integer;
  end;
  TBox = record
    A, B: TPt;
    Name: string;
  end;

function MakePt(X, Y: Integer): TPt;
begin
  Result.X := X;
  Result.Y := Y;
end;

function MakeBox(const Name: string): TBox;
begin
  Result.A := MakePt(1, 2);
  Result.B := MakePt(3, 4);
  Result.Name := Name;
end;

function Calls(var Count: Integer): TPt;
begin
  Count := Count + 1;
  Result := MakePt(Count, Count * 10);
end;

var
  n: Integer;
  p: TPt;
begin
  Writeln(IntToStr(MakePt(3, 4).Y));
  Writeln(IntToStr(MakePt(3, 4).X + MakePt(5, 6).Y));
  Writeln(IntToStr(MakeBox('kutija').B.X) + ' ' + MakeBox('kutija').Name);
  n := 0;
  Writeln(IntToStr(Calls(n).Y) + ' ' + IntToStr(n));
  p := MakePt(7, 8);
  p.X := MakePt(p.Y, 0).X;
  Writeln(IntToStr(p.X));
end.
